/*
 * Checks that UsableMemory takes the least of whichever of its three optional limits are known,
 * and falls back to its second argument when none is known.
 */
#include "core/memory_limits.h"

#include <gtest/gtest.h>

namespace tavik {

namespace {

TEST(UsableMemory, IsTheLeastOfTheLimitsThatAreKnown) {
  constexpr size_t G = size_t(1) << 30;
  EXPECT_EQ(UsableMemory({16 * G, std::nullopt, std::nullopt}, 1), 16 * G);
  EXPECT_EQ(UsableMemory({16 * G, 4 * G, std::nullopt}, 1), 4 * G);
  EXPECT_EQ(UsableMemory({16 * G, 4 * G, 2 * G}, 1), 2 * G);
  EXPECT_EQ(UsableMemory({std::nullopt, std::nullopt, std::nullopt}, 5), 5u);
}

}  // namespace

}  // namespace tavik
