/*
 * Checks t_Catmull, the Catmull-Rom interpolation from p1 to p2, against Formula, the same cubic
 * computed in double. The control sets run from all zeros to values in the millions. The curve
 * must start exactly at p1, end at p2, and trace t itself for evenly spaced points.
 */
#include "engine/spline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavik {

namespace {

struct Controls {
  float p0, p1, p2, p3;
};

constexpr Controls kControls[] = {
    {0, 0, 0, 0},
    {-1, 0, 1, 2},
    {10.25f, 20.5f, 15.125f, 40.75f},
    {312.37f, 300.91f, 287.03f, 279.99f},
    {0.3f, 1.0f, 0.2f, 0.9f},  // pressures
    {-4096.5f, 4095.7f, -1.0e-3f, 3.0e6f},
};

double Formula(double t, const Controls& c) {
  const double p0 = c.p0, p1 = c.p1, p2 = c.p2, p3 = c.p3;
  return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

TEST(CatmullTest, StartsExactlyAtTheSecondPoint) {
  for (const Controls& c : kControls) EXPECT_EQ(t_Catmull(0, c.p0, c.p1, c.p2, c.p3), c.p1);
}

TEST(CatmullTest, FollowsTheFormulaToFloatPrecision) {
  for (const Controls& c : kControls)
    for (float t : {0.1f, 0.25f, 0.5f, 0.9000001f, 1.0f}) {
      const double expected = Formula(t, c);
      const float got = t_Catmull(t, c.p0, c.p1, c.p2, c.p3);
      // Rounded once from a double: within one float step of the exact value.
      const double oneStep = std::abs(std::nextafter(float(expected), INFINITY) - float(expected));
      EXPECT_NEAR(got, expected, oneStep) << "t=" << t << " p1=" << c.p1;
    }
}

TEST(CatmullTest, EvenlySpacedPointsGiveAStraightEvenWalk) {
  // With -1, 0, 1, 2 the quadratic and cubic coefficients are both zero, so the formula reduces to
  // t.
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.9000001f})
    EXPECT_EQ(t_Catmull(t, -1, 0, 1, 2), t);
}

TEST(CatmullTest, EndsAtTheThirdPoint) {
  EXPECT_FLOAT_EQ(t_Catmull(1, 10.25f, 20.5f, 15.125f, 40.75f), 15.125f);
}

}  // namespace

}  // namespace tavik
