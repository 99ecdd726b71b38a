#include "engine/stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "test_images.h"

namespace tavik {

namespace {

constexpr int32_t kWidth = 96, kHeight = 80;

struct Stamp {
  float x, y, w, v = 255, s = 1;
};

// The value stamp.h gives a stamp at pixel (i, j), sampled at its centre;
// v * s is limited to 255.
double ShapeValue(const Stamp& st, int32_t i, int32_t j) {
  const double d = std::hypot(i + 0.5 - st.x, j + 0.5 - st.y);
  return std::min(st.v * st.s, 255.0f) * std::clamp(st.w + 0.5 - d, 0.0, 1.0);
}

Plane Stamped(const Stamp& st, uint8_t background = 0) {
  Plane plane(kWidth, kHeight, background);
  AAcpen(plane.Data(), st.x, st.y, st.w, st.v, st.s, kWidth, kHeight);
  return plane;
}

std::vector<Stamp> RandomStamps(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-10, 100), radius(0.05f, 36), strength(0, 1.2f);
  std::vector<Stamp> stamps;
  for (int k = 0; k < count; ++k)
    stamps.push_back({pos(rng), pos(rng), radius(rng), 255, strength(rng)});
  return stamps;
}

TEST(StampTest, FollowsItsShapeAndStaysWithinItsReach) {
  for (const Stamp& st : RandomStamps(300, 1)) {
    const Plane plane = Stamped(st);
    const PixelRect reach = AAcpenFootprint(st.x, st.y, st.w, kWidth, kHeight);
    for (int32_t j = 0; j < kHeight; ++j)
      for (int32_t i = 0; i < kWidth; ++i) {
        const int got = plane.At(i, j);
        const double expected = ShapeValue(st, i, j);
        ASSERT_NEAR(got, expected, 1.0) << "stamp " << st.x << "," << st.y << " r" << st.w << " s"
                                        << st.s << " at " << i << "," << j;
        if (got == 0) continue;
        ASSERT_LT(std::hypot(i + 0.5 - st.x, j + 0.5 - st.y), st.w + 0.5);
        ASSERT_TRUE(reach.Contains(PixelRect{i, j, i, j}));
        ASSERT_GE(i, std::floor(st.x - st.w));
        ASSERT_LE(i, std::floor(st.x + st.w));
        ASSERT_GE(j, std::floor(st.y - st.w));
        ASSERT_LE(j, std::floor(st.y + st.w));
      }
  }
}

TEST(StampTest, InsideIsFullAndStrengthCapsTheValue) {
  const Plane full = Stamped({40, 40, 10});
  EXPECT_EQ(full.At(39, 39), 255);
  EXPECT_EQ(full.At(39 + 9, 39), 255);  // centre 48.5 lies 8.5 = w - 1.5 away
  const Plane half = Stamped({40, 40, 10, 255, 0.5f});
  EXPECT_EQ(*std::max_element(half.bytes.begin(), half.bytes.end()), 128);
  const Plane weak = Stamped({40, 40, 10, 255, 1.0f / 255});
  EXPECT_EQ(*std::max_element(weak.bytes.begin(), weak.bytes.end()), 1);
}

TEST(StampTest, PixelCentresAreSampled) {
  // Centred on the corner shared by pixels 9 and 10: the four pixels round it
  // lie 0.71 from the centre (value 255 * 0.79), and the stamp is symmetric
  // about the corner.
  const Plane plane = Stamped({10, 10, 1});
  for (int32_t j : {9, 10})
    for (int32_t i : {9, 10}) EXPECT_EQ(plane.At(i, j), 202) << i << "," << j;
  for (int32_t j = 0; j < 20; ++j)
    for (int32_t k = 0; k <= 9; ++k) {
      ASSERT_EQ(plane.At(9 - k, j), plane.At(10 + k, j)) << k << "," << j;
      ASSERT_EQ(plane.At(j, 9 - k), plane.At(j, 10 + k)) << j << "," << k;
    }
}

TEST(StampTest, KeepsTheLargerCoverage) {
  Plane plane(kWidth, kHeight, 0);
  plane.At(40, 40) = 255;
  plane.At(45, 40) = 100;
  AAcpen(plane.Data(), 40.5f, 40.5f, 8, 255, 0.5f, kWidth, kHeight);
  EXPECT_EQ(plane.At(40, 40), 255);  // higher coverage stays
  EXPECT_EQ(plane.At(45, 40), 128);  // lower coverage rises to the stamp's
  const Plane once = plane;
  AAcpen(plane.Data(), 40.5f, 40.5f, 8, 255, 0.5f, kWidth, kHeight);
  EXPECT_EQ(CountDifferences(plane, once, 0, "stamp_twice"), 0);  // no piling up
}

struct DrawsNothingCase {
  const char* name;
  Stamp stamp;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const DrawsNothingCase kDrawsNothing[] = {
    {"radius 0", {40, 40, 0}},
    {"negative radius", {40, 40, -3}},
    {"NaN x", {kNaN, 40, 5}},
    {"infinite y", {40, kInf, 5}},
    {"NaN radius", {40, 40, kNaN}},
    {"infinite radius", {40, 40, kInf}},
    {"NaN strength", {40, 40, 5, 255, kNaN}},
    {"zero strength", {40, 40, 5, 255, 0}},
    {"negative value", {40, 40, 5, -255, 1}},
    {"far left", {-1.0e30f, 40, 5}},
    {"far below", {40, 3.0e9f, 5}},
    {"just beyond the right edge", {kWidth + 3.0f, 40, 2.4f}},
};

TEST(StampTest, DrawsNothingForBadOrFarArguments) {
  for (const DrawsNothingCase& c : kDrawsNothing) {
    const Plane plane = Stamped(c.stamp, 7);
    EXPECT_EQ(std::count(plane.bytes.begin(), plane.bytes.end(), 7), kWidth * kHeight) << c.name;
  }
  AAcpen(nullptr, 10, 10, 5, 255, 1, kWidth, kHeight);  // no buffer: nothing happens
}

TEST(StampTest, WritesOnlyInsideTheBuffer) {
  // A buffer with guard bytes around it: stamps over every edge and corner,
  // and one larger than the buffer, leave the guards alone.
  const int32_t w = 17, h = 11;
  const size_t guard = 4096;
  std::vector<uint8_t> memory(guard + w * h + guard, 9);
  uint8_t* buffer = memory.data() + guard;
  std::fill(buffer, buffer + w * h, 0);
  for (const Stamp& st : std::vector<Stamp>{
           {0, 0, 6}, {17, 11, 6}, {-2, 5, 4}, {8, -3, 5}, {16.9f, 5, 3}, {8, 5, 1000}})
    AAcpen(buffer, st.x, st.y, st.w, st.v, st.s, w, h);
  EXPECT_TRUE(
      std::all_of(memory.begin(), memory.begin() + guard, [](uint8_t b) { return b == 9; }));
  EXPECT_TRUE(std::all_of(memory.end() - guard, memory.end(), [](uint8_t b) { return b == 9; }));
  EXPECT_TRUE(std::all_of(buffer, buffer + w * h, [](uint8_t b) { return b == 255; }));
}

TEST(StampTest, ChangesAreExactlyThePixelsItRaises) {
  Plane plane(kWidth, kHeight, 0);
  for (const Stamp& st : RandomStamps(400, 2)) {
    const PixelRect reported =
        AAcpenChanges(plane.Data(), st.x, st.y, st.w, st.v, st.s, kWidth, kHeight);
    const Plane before = plane;
    AAcpen(plane.Data(), st.x, st.y, st.w, st.v, st.s, kWidth, kHeight);
    PixelRect changed;
    for (int32_t j = 0; j < kHeight; ++j)
      for (int32_t i = 0; i < kWidth; ++i)
        if (plane.At(i, j) != before.At(i, j)) changed = changed.United({i, j, i, j});
    ASSERT_EQ(reported, changed) << "stamp " << st.x << "," << st.y << " r" << st.w;
  }
}

// Stamps along a line at the spacing the stroke path gives them with Step 15
// (a whole number of pixels, at least one, from 0.15 of the radius): the
// stroke's cross-section must not swell and shrink from stamp to stamp.
// Round stamps one pixel apart dip slightly between their centres, and a thin
// line on the pixel grid varies a little by itself, so the smallest sizes
// get a wider margin.
TEST(StampTest, StrokesAreEvenAtEverySize) {
  const int32_t width = 300, height = 300;
  for (float radius : {1.0f, 1.5f, 2.0f, 3.0f, 5.0f, 8.0f, 13.0f, 20.0f, 32.0f})
    for (double degrees : {0.0, 20.0, 45.0}) {
      Plane plane(width, height, 0);
      const float spacing = std::max(1.0f, std::ceil(0.15f * radius));
      const double ux = std::cos(degrees * M_PI / 180), uy = std::sin(degrees * M_PI / 180);
      for (float t = 0; t < 300; t += spacing)
        AAcpen(plane.Data(), float(20 + t * ux), float(40.3 + t * uy), radius, 255, 1, width,
               height);
      // Total coverage of each column in the middle of the stroke; the exact
      // cross-section is 2 r / cos(angle) pixels of full value.
      double least = 1e9, most = 0;
      for (int32_t x = 100; x < 200; ++x) {
        double sum = 0;
        for (int32_t y = 0; y < height; ++y) sum += plane.At(x, y);
        least = std::min(least, sum);
        most = std::max(most, sum);
      }
      const double expected = 2 * radius / ux * 255;
      const double evenness = radius < 2 ? 0.09 : 0.04;
      EXPECT_LE(most - least, evenness * expected) << "radius " << radius << " at " << degrees;
      EXPECT_NEAR((least + most) / 2, expected, 0.15 * expected)
          << "radius " << radius << " at " << degrees;
    }
}

}  // namespace

}  // namespace tavik
