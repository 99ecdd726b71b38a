/*
 * Checks the pressure-to-size mapping. PresetCurve builds a curve from a preset and a minimum
 * size, and CurvedPressure maps a pressure through it. PresetName, PresetNamed and PresetOf
 * convert between presets, names and point sets, and HeldCurve clamps a hand-edited curve. The
 * tests pin exact sizes at Size 10, the untouched linear case, clamping of out-of-range and NaN
 * pressures, and round trips through names and points.
 */
#include "engine/pressure_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavik {

namespace {

// The stamp radius at Size 10 for each pressure, per preset and minimum.
struct SizeRow {
  PressurePreset preset;
  float minimum;    // per cent of Size
  float radius[6];  // at pressures 0, 0.125, 0.25, 0.5, 0.75, 1
};

constexpr float kPressures[6] = {0, 0.125f, 0.25f, 0.5f, 0.75f, 1};

// A minimum scales the curve into the rest of the range. Soft at pressure 0.5 gives 7.1 alone, so
// with minimum 20 it gives 2 + 0.8 * 7.1 = 7.68. Linear at 0.125 with minimum 20 gives 2 + 8 *
// 0.125 = 3.
constexpr SizeRow kSizes[] = {
    {PressurePreset::Linear, 0, {0, 1.25f, 2.5f, 5, 7.5f, 10}},
    {PressurePreset::Soft, 0, {0, 2.5f, 5, 7.1f, 8.7f, 10}},
    {PressurePreset::Hard, 0, {0, 0.3125f, 0.625f, 2.5f, 5.625f, 10}},
    {PressurePreset::Linear, 20, {2, 3, 4, 6, 8, 10}},
    {PressurePreset::Soft, 20, {2, 4, 6, 7.68f, 8.96f, 10}},
    {PressurePreset::Hard, 20, {2, 2.25f, 2.5f, 4, 6.5f, 10}},
    {PressurePreset::Hard, 100, {10, 10, 10, 10, 10, 10}},
};

TEST(PressureCurveTest, PressuresGiveTheseSizesAtSizeTen) {
  for (const SizeRow& row : kSizes)
    for (int i = 0; i < 6; ++i) {
      const PressureCurve curve = PresetCurve(row.preset, row.minimum);
      EXPECT_NEAR(10 * CurvedPressure(curve, kPressures[i]), row.radius[i], 1e-5)
          << PresetName(row.preset) << " minimum " << row.minimum << " pressure " << kPressures[i];
    }
}

// Linear with no minimum is the mapping without a curve: every pressure,
// even one a device reports out of range, passes bit for bit.
TEST(PressureCurveTest, LinearWithoutMinimumPassesThePressureUntouched) {
  const PressureCurve linear = PresetCurve(PressurePreset::Linear, 0);
  for (float p : {0.0f, 1.0f, 0.50048876f, 0.1f, 1e-30f, 0.999999f, 1.7f, -0.2f})
    EXPECT_EQ(CurvedPressure(linear, p), p);
  EXPECT_EQ(CurvedPressure(PressureCurve{}, 0.3f), 0.3f) << "the default curve is linear";
}

TEST(PressureCurveTest, OtherCurvesHoldThePressureToZeroToOne) {
  const PressureCurve soft = PresetCurve(PressurePreset::Soft, 10);
  // Pressure -3 is held to 0, which leaves only the 10 per cent minimum; a NaN pressure is
  // expected to come out as full pressure.
  EXPECT_FLOAT_EQ(CurvedPressure(soft, -3), 0.1f);
  EXPECT_FLOAT_EQ(CurvedPressure(soft, 4), 1);
  EXPECT_FLOAT_EQ(CurvedPressure(soft, std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(PressureCurveTest, PresetsAreFoundByNameAndByTheirPoints) {
  for (PressurePreset p : {PressurePreset::Soft, PressurePreset::Linear, PressurePreset::Hard}) {
    EXPECT_EQ(PresetNamed(PresetName(p)), p);
    EXPECT_EQ(PresetOf(PresetCurve(p, 30)), p);
  }
  EXPECT_EQ(PresetNamed("Soft"), std::nullopt) << "script words are lower case";
  EXPECT_EQ(PresetNamed("medium"), std::nullopt);
  PressureCurve own = PresetCurve(PressurePreset::Soft, 0);
  // Changing a single point is enough to make the curve match no preset.
  own.Points[2] = 0.2f;
  EXPECT_EQ(PresetOf(own), std::nullopt);
}

TEST(PressureCurveTest, HeldCurveKeepsPointsAndMinimumInRange) {
  PressureCurve wild;
  wild.Points = {-1, std::numeric_limits<float>::quiet_NaN(), 0.4f, 2, 1};
  wild.MinimumSize = 250;
  const PressureCurve held = HeldCurve(wild);
  // Each point is clamped into 0..1, and the NaN point is expected to become 0.25. MinimumSize is
  // held to 0..100, even when it is minus infinity.
  EXPECT_EQ(held.Points, (std::array<float, kCurvePoints>{0, 0.25f, 0.4f, 1, 1}));
  EXPECT_EQ(held.MinimumSize, 100);
  wild.MinimumSize = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(HeldCurve(wild).MinimumSize, 0);
}

}  // namespace

}  // namespace tavik
