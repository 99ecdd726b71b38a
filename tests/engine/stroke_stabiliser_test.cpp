/*
 * Checks the stroke stabiliser. StringLength turns a strength into a string length, and StartTip
 * places the tip at the pen with that length. PullTip leaves the tip where it is while the pen is
 * within the length, and otherwise drags the tip along the straight line until it is exactly the
 * length behind. It returns whether the tip moved. A random shaky line shows the deviation falling
 * as the string grows.
 */
#include "engine/stroke_stabiliser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace tavik {

namespace {

TEST(StrokeStabiliserTest, StringLengthGrowsWithTheSquareOfTheStrength) {
  const struct {
    int32_t strength;
    float length;
  } cases[] = {{0, 0}, {10, 0.64f}, {25, 4}, {50, 16}, {100, 64}, {-5, 0}, {250, 64}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(StringLength(c.strength), c.length) << c.strength;
}

TEST(StrokeStabiliserTest, TheTipWaitsWhileTheStringIsSlack) {
  StabiliserTip tip;
  StartTip(tip, 10, 10, 5);
  // The offset (3, 4) is exactly 5 away, which does not yet pull the tip.
  EXPECT_FALSE(PullTip(tip, 13, 14)) << "exactly the string's length away";
  EXPECT_FALSE(PullTip(tip, 7, 9));
  EXPECT_EQ(tip.x, 10);
  EXPECT_EQ(tip.y, 10);
}

TEST(StrokeStabiliserTest, ATautStringPullsTheTipStraightTowardsThePen) {
  StabiliserTip tip;
  StartTip(tip, 10, 10, 5);
  ASSERT_TRUE(PullTip(tip, 10 + 3 * 4, 10 + 4 * 4));  // 20 away along (3, 4)
  EXPECT_FLOAT_EQ(tip.x, 10 + 3 * 3);                 // 15 along: 5 short of the pen
  EXPECT_FLOAT_EQ(tip.y, 10 + 4 * 3);
}

TEST(StrokeStabiliserTest, WithoutAStringTheTipIsThePen) {
  StabiliserTip tip;
  StartTip(tip, 1, 2, 0);
  ASSERT_TRUE(PullTip(tip, 7.25f, -3.5f));
  EXPECT_EQ(tip.x, 7.25f);
  EXPECT_EQ(tip.y, -3.5f);
  // The tip already sits on the pen, so there is nothing to move.
  EXPECT_FALSE(PullTip(tip, 7.25f, -3.5f)) << "a pen that stays moves nothing";
  StartTip(tip, 1, 2, -4);
  EXPECT_EQ(tip.length, 0) << "a negative length is none";
}

TEST(StrokeStabiliserTest, APositionThatIsNoNumberLeavesTheTip) {
  StabiliserTip tip;
  StartTip(tip, 1, 2, 3);
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // A NaN or infinite coordinate returns false and leaves the tip where it was.
    EXPECT_FALSE(PullTip(tip, bad, 2));
    EXPECT_EQ(tip.x, 1);
    EXPECT_EQ(tip.y, 2);
  }
}

// A hand drawing along y = 0 with a shake of up to 3 pixels, a point every
// 3 pixels: the tip's mean distance from the line falls as the string grows.
double MeanDeviation(float length) {
  // A fixed seed makes the shake, and so the thresholds below, repeatable.
  std::mt19937 random(22);
  std::uniform_real_distribution<float> shake(-3, 3);
  StabiliserTip tip;
  StartTip(tip, 0, 0, length);
  double sum = 0;
  int count = 0;
  for (int i = 1; i <= 400; ++i) {
    PullTip(tip, 3.0f * i, shake(random));
    if (i > 40) {  // once the string is taut
      sum += std::fabs(tip.y);
      ++count;
    }
  }
  // The mean is taken over the last 360 of the 400 points.
  return sum / count;
}

TEST(StrokeStabiliserTest, ShakeFallsAsTheStringGrows) {
  const double off = MeanDeviation(0);
  EXPECT_GT(off, 1.2) << "the shake itself: 1.5 on average";
  EXPECT_LT(MeanDeviation(StringLength(25)), off * 0.6);
  EXPECT_LT(MeanDeviation(StringLength(50)), off * 0.3);
  EXPECT_LT(MeanDeviation(StringLength(100)), off * 0.15);
}

}  // namespace

}  // namespace tavik
