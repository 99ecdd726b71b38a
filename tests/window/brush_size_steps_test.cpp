/*
 * Checks NextBrushSize, the size one bracket press gives. A table of sizes, directions and caps is
 * tested, then a walk from kSizeSliderMax up to kWideSizeMax counts the presses.
 */
#include "window/brush_size_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavik {

namespace {

// Above 32 a step is an eighth of the size (32 up gives 36, 128 up gives 144), and the result
// never passes max. 2.4 up gives 3 and NaN gives 2.
TEST(BrushSizeSteps, ByOneUpTo32ThenByAnEighth) {
  const struct {
    double size;
    bool up;
    int32_t max, want;
  } cases[] = {
      {2, true, 32, 3},       {1, false, 32, 1},     {32, true, 32, 32},    {31, true, 32, 32},
      {32, true, 500, 36},    {36, false, 500, 32},  {33, false, 500, 32},  {128, true, 500, 144},
      {144, false, 500, 128}, {492, true, 500, 500}, {500, true, 500, 500}, {2.4, true, 32, 3},
      {NAN, true, 32, 2},     {128, true, 32, 32},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextBrushSize(c.size, c.up, c.max), c.want) << c.size << (c.up ? " up" : " down");
}

// Every step up from 32 comes back with one step down, and 500 is two dozen
// presses or so from 32.
TEST(BrushSizeSteps, UpAndDownComeBack) {
  int32_t size = kSizeSliderMax, presses = 0;
  while (size < kWideSizeMax) {
    const int32_t next = NextBrushSize(size, true, kWideSizeMax);
    if (next < kWideSizeMax) {
      EXPECT_EQ(NextBrushSize(next, false, kWideSizeMax), size) << next;
    }
    size = next;
    ++presses;
  }
  EXPECT_LE(presses, 26);
}

}  // namespace

}  // namespace tavik
