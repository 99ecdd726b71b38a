/*
 * Checks the two converters between RGB and HSV, where hue is in degrees and the other components
 * lie in 0..1. Both converters write their results through reference arguments. ToRgb wraps
 * HSV_To_RGB so that it returns a value, and tests preset outputs to -1 where they need to see
 * them written.
 */
#include "gfx/hsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavik {

namespace {

struct Rgb {
  float r, g, b;
};

// c starts at zero, so any channel HSV_To_RGB leaves unwritten reads as 0.
Rgb ToRgb(float h, float s, float v) {
  Rgb c{};
  HSV_To_RGB(c.r, c.g, c.b, h, s, v);
  return c;
}

void ExpectRgbNear(const Rgb& actual, const Rgb& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-6) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-6) << what;
}

struct HueCase {
  float h;
  Rgb rgb;
};

// The six corners of the hue circle.
constexpr HueCase kHueCorners[] = {
    {0, {1, 0, 0}},   {60, {1, 1, 0}},  {120, {0, 1, 0}},
    {180, {0, 1, 1}}, {240, {0, 0, 1}}, {300, {1, 0, 1}},
};

// Hue must come back exactly, with red as 0 rather than 360.
TEST(Hsv, HueCornersBothWays) {
  for (const HueCase& c : kHueCorners) {
    ExpectRgbNear(ToRgb(c.h, 1, 1), c.rgb, "HSV_To_RGB");
    float h, s, v;
    RGB_To_HSV(c.rgb.r, c.rgb.g, c.rgb.b, h, s, v);
    EXPECT_FLOAT_EQ(h, c.h);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(v, 1);
  }
}

// Eleven levels per channel give 1331 colours. Each must land in hue 0..360 with 360 excluded and
// saturation 0..1, then come back within 1e-5.
TEST(Hsv, RgbRoundTripOverGrid) {
  constexpr int kSteps = 10;
  for (int ri = 0; ri <= kSteps; ++ri)
    for (int gi = 0; gi <= kSteps; ++gi)
      for (int bi = 0; bi <= kSteps; ++bi) {
        const Rgb in{ri / float(kSteps), gi / float(kSteps), bi / float(kSteps)};
        float h, s, v;
        RGB_To_HSV(in.r, in.g, in.b, h, s, v);
        ASSERT_GE(h, 0);
        ASSERT_LT(h, 360);
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 1);
        const Rgb out = ToRgb(h, s, v);
        ASSERT_NEAR(out.r, in.r, 1e-5) << ri << " " << gi << " " << bi;
        ASSERT_NEAR(out.g, in.g, 1e-5) << ri << " " << gi << " " << bi;
        ASSERT_NEAR(out.b, in.b, 1e-5) << ri << " " << gi << " " << bi;
      }
}

// Black is included, where the largest channel is 0 and saturation has no ratio to take.
TEST(Hsv, GreyHasHueAndSaturationZero) {
  for (float grey : {0.0f, 0.25f, 0.5f, 1.0f}) {
    float h = -1, s = -1, v = -1;
    RGB_To_HSV(grey, grey, grey, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_FLOAT_EQ(v, grey);
  }
}

// Steps of 7.5 degrees cover 48 hues, each also shifted a whole turn either way.
TEST(Hsv, HueWrapsAroundTheCircle) {
  for (float h = 0; h < 360; h += 7.5f) {
    ExpectRgbNear(ToRgb(h + 360, 0.7f, 0.9f), ToRgb(h, 0.7f, 0.9f), "h + 360");
    ExpectRgbNear(ToRgb(h - 360, 0.7f, 0.9f), ToRgb(h, 0.7f, 0.9f), "h - 360");
  }
  ExpectRgbNear(ToRgb(360, 1, 1), Rgb{1, 0, 0}, "360 is 0");
  ExpectRgbNear(ToRgb(720, 0.5f, 0.5f), ToRgb(0, 0.5f, 0.5f), "720 is 0");
  ExpectRgbNear(ToRgb(-0.0f, 1, 1), Rgb{1, 0, 0}, "-0 is 0");
  // In float, -1e-30 plus 360 rounds to exactly 360, so this hue must still come out red.
  ExpectRgbNear(ToRgb(-1e-30f, 1, 1), Rgb{1, 0, 0}, "just below 0");
}

// The triangle's per-pixel fallback passes s up to 1.5 and v up to 1.125.
TEST(Hsv, OutOfRangeSaturationAndValueStayInsideTheCube) {
  // h runs to 360 inclusive, and s and v go below 0 as well as above 1; every channel must still
  // lie in 0..1.
  for (float h = 0; h <= 360; h += 5)
    for (float s : {-0.5f, 0.0001f, 1.0f, 1.25f, 1.5f})
      for (float v : {-0.25f, 0.5f, 1.0f, 1.125f}) {
        const Rgb c = ToRgb(h, s, v);
        for (float channel : {c.r, c.g, c.b}) {
          ASSERT_GE(channel, 0) << h << " " << s << " " << v;
          ASSERT_LE(channel, 1) << h << " " << s << " " << v;
        }
      }
  ExpectRgbNear(ToRgb(0, 1.5f, 1.125f), Rgb{1, 0, 0}, "clamped to s = v = 1");
}

// NaN or either infinity in any one input gives black. RGB_To_HSV with one bad channel zeroes all
// three outputs.
TEST(Hsv, NonFiniteInputGivesZeros) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (float bad : {kNan, kInf, -kInf}) {
    ExpectRgbNear(ToRgb(bad, 1, 1), Rgb{0, 0, 0}, "h");
    ExpectRgbNear(ToRgb(0, bad, 1), Rgb{0, 0, 0}, "s");
    ExpectRgbNear(ToRgb(0, 1, bad), Rgb{0, 0, 0}, "v");
    float h = -1, s = -1, v = -1;
    RGB_To_HSV(1, bad, 0.5f, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
  }
}

}  // namespace

}  // namespace tavik
