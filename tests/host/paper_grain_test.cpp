/*
 * Tests MakePaperGrain: a grain must use the full byte range with visible spread, tile without a
 * seam, depend only on its seed, and refuse bad sizes. The helpers measure the mean difference
 * between neighbouring columns or rows, with the last one wrapping to the first, and the spread of
 * all bytes. The parameterized suite runs the size-dependent checks on a square size, an odd
 * non-power-of-two size and a wide, short size.
 */
#include "host/paper_grain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "core/run_error.h"

namespace tavik {

namespace {

// Mean absolute difference between column x and the next, wrapping.
double ColumnStep(const Plane& p, int32_t x) {
  double sum = 0;
  // The modulo pairs the last column with column 0, so ColumnStep(p, width - 1) measures the wrap
  // seam; with width 100, x = 99 is compared with x = 0.
  for (int32_t y = 0; y < p.height; ++y) sum += std::abs(p.At(x, y) - p.At((x + 1) % p.width, y));
  return sum / p.height;
}

// Works like ColumnStep but for rows: RowStep(p, height - 1) compares the last row with row 0.
double RowStep(const Plane& p, int32_t y) {
  double sum = 0;
  for (int32_t x = 0; x < p.width; ++x) sum += std::abs(p.At(x, y) - p.At(x, (y + 1) % p.height));
  return sum / p.width;
}

double StandardDeviation(const Plane& p) {
  double sum = 0, squares = 0;
  for (uint8_t v : p.bytes) {
    sum += v;
    squares += double(v) * v;
  }
  const double mean = sum / p.bytes.size();
  // Population deviation as sqrt(E[v²] - mean²); the plane must be non-empty, or both divisions
  // are by zero.
  return std::sqrt(squares / p.bytes.size() - mean * mean);
}

struct GrainSize {
  int32_t width, height;
};

class PaperGrain : public ::testing::TestWithParam<GrainSize> {};

TEST_P(PaperGrain, SpreadsOverTheWholeRange) {
  const Plane grain = MakePaperGrain(GetParam().width, GetParam().height, 7);
  ASSERT_EQ(grain.width, GetParam().width);
  ASSERT_EQ(grain.height, GetParam().height);
  EXPECT_EQ(*std::min_element(grain.bytes.begin(), grain.bytes.end()), 0);
  EXPECT_EQ(*std::max_element(grain.bytes.begin(), grain.bytes.end()), 255);
  EXPECT_GT(StandardDeviation(grain), 25);
}

// Looked up at x mod width, the last column meets the first: that step must
// look like any other step between neighbours, or the paper shows a seam.
TEST_P(PaperGrain, WrapsWithoutASeam) {
  const Plane grain = MakePaperGrain(GetParam().width, GetParam().height, 7);
  double inside = 0;
  // Only inner neighbour pairs (x + 1 < width) feed the maximum, so the wrapping step is judged
  // against the roughest inner step, not counted in it.
  for (int32_t x = 0; x + 1 < grain.width; ++x) inside = std::max(inside, ColumnStep(grain, x));
  EXPECT_LE(ColumnStep(grain, grain.width - 1), inside);
  inside = 0;
  for (int32_t y = 0; y + 1 < grain.height; ++y) inside = std::max(inside, RowStep(grain, y));
  EXPECT_LE(RowStep(grain, grain.height - 1), inside);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaperGrain,
                         ::testing::Values(GrainSize{256, 256}, GrainSize{100, 37},
                                           GrainSize{640, 48}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(PaperGrainSeed, TheSameSeedGivesTheSameGrainAndAnotherSeedAnother) {
  const Plane grain = MakePaperGrain(64, 64, 42);
  EXPECT_EQ(MakePaperGrain(64, 64, 42).bytes, grain.bytes);
  const Plane other = MakePaperGrain(64, 64, 43);
  // Summing not_equal_to over paired bytes counts the positions that differ; 64 x 64 gives 4096
  // bytes, so more than 2048 must change with the seed.
  const auto differing =
      std::inner_product(grain.bytes.begin(), grain.bytes.end(), other.bytes.begin(), size_t{0},
                         std::plus<>(), std::not_equal_to<>());
  EXPECT_GT(differing, grain.bytes.size() / 2);
}

TEST(PaperGrainSize, ZeroIsNoPaperAndNegativeOrHugeIsRefused) {
  // A zero width gives an empty plane even when the height is 5, rather than an error.
  EXPECT_TRUE(MakePaperGrain(0, 0, 1).Empty());
  EXPECT_TRUE(MakePaperGrain(0, 5, 1).Empty());
  EXPECT_EQ(MakePaperGrain(1, 1, 1).bytes.size(), 1u);
  EXPECT_THROW(MakePaperGrain(-1, 5, 1), RunError);
  EXPECT_THROW(MakePaperGrain(40000, 1, 1), RunError);
}

}  // namespace

}  // namespace tavik
