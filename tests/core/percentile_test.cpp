/*
 * Checks that Percentile picks by nearest rank from unsorted values: the k-th smallest for k =
 * fraction * n rounded up, at least 1. So 10 values at 0.5 give the 5th, 200 at 0.99 give the
 * 198th, and fraction 0 gives the lowest.
 */
#include "core/percentile.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

std::vector<double> OneToN(int n) {
  std::vector<double> values;
  for (int i = n; i >= 1; --i) values.push_back(i);  // unsorted on purpose
  return values;
}

TEST(Percentile, TakesTheNearestRank) {
  struct Case {
    int n;
    double fraction, want;
  };
  constexpr Case kCases[] = {
      {1, 0.5, 1},     {1, 0.99, 1},     {2, 0.5, 1}, {10, 0.5, 5}, {10, 0.99, 10},
      {100, 0.99, 99}, {200, 0.99, 198}, {7, 1.0, 7}, {7, 0.0, 1},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Percentile(OneToN(c.n), c.fraction), c.want) << c.n << " values at " << c.fraction;
}

}  // namespace
}  // namespace tavik
