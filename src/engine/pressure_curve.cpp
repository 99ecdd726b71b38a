/*
 * Maps pen pressure to a stamp size through five points at pressures 0, 1/4, 1/2, 3/4 and 1,
 * joined by straight lines and then lifted by a minimum size. The presets are three fixed sets of
 * points. PresetNamed finds a preset by its name, and PresetOf by an exact match of all five
 * points, so a curve whose points differ even slightly matches no preset. HeldCurve clamps the
 * points and the minimum into range and replaces non-numbers with the linear curve's values;
 * PresetCurve passes its result through it.
 */
#include "engine/pressure_curve.h"

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// The presets' points: the linear curve, and about the square root and the
// square of the pressure for soft and hard.
constexpr std::array<float, kCurvePoints> kSoft = {0, 0.5f, 0.71f, 0.87f, 1};
constexpr std::array<float, kCurvePoints> kLinear = {0, 0.25f, 0.5f, 0.75f, 1};
constexpr std::array<float, kCurvePoints> kHard = {0, 0.0625f, 0.25f, 0.5625f, 1};

// Linear, and any value other than the three presets, falls through to the linear points.
const std::array<float, kCurvePoints>& PresetPoints(PressurePreset preset) {
  switch (preset) {
    case PressurePreset::Soft: return kSoft;
    case PressurePreset::Hard: return kHard;
    case PressurePreset::Linear: break;
  }
  return kLinear;
}

float Held(float value, float low, float high, float otherwise) {
  // NaN and the infinities both take the fallback, since std::clamp on its own would let NaN
  // through.
  return std::isfinite(value) ? std::clamp(value, low, high) : otherwise;
}

}  // namespace

PressureCurve PresetCurve(PressurePreset preset, float minimumSize) {
  // HeldCurve clamps the minimum to 0..100, and a NaN minimum becomes 0.
  return HeldCurve({PresetPoints(preset), minimumSize});
}

std::optional<PressurePreset> PresetNamed(const std::string& name) {
  for (PressurePreset p : {PressurePreset::Soft, PressurePreset::Linear, PressurePreset::Hard})
    if (name == PresetName(p)) return p;
  return std::nullopt;
}

std::optional<PressurePreset> PresetOf(const PressureCurve& curve) {
  for (PressurePreset p : {PressurePreset::Soft, PressurePreset::Linear, PressurePreset::Hard})
    if (curve.Points == PresetPoints(p)) return p;
  return std::nullopt;
}

const char* PresetName(PressurePreset preset) {
  switch (preset) {
    case PressurePreset::Soft: return "soft";
    case PressurePreset::Hard: return "hard";
    case PressurePreset::Linear: break;
  }
  return "linear";
}

// Between two points the size follows the straight line; the minimum then
// lifts the whole curve: minimum + (1 - minimum) x curve.
float CurvedPressure(const PressureCurve& curve, float pressure) {
  // The untouched curve returns the pressure exactly, even when it is outside 0..1 or NaN, and
  // skips the interpolation's float rounding.
  if (curve.MinimumSize == 0 && curve.Points == kLinear) return pressure;
  // A NaN or infinite pressure counts as full pressure 1. For example, pressure 0.6 gives p = 2.4.
  const double p = Held(pressure, 0, 1, 1) * (kCurvePoints - 1);
  // Capping at 3 lets pressure 1 (p = 4) use the last segment with along = 1 instead of reading
  // past the array.
  const int below = std::min(int(p), kCurvePoints - 2);
  const double along = p - below;
  // With the linear points and p = 2.4, the size is 0.5 + 0.25 x 0.4 = 0.6.
  const double size = curve.Points[below] + (curve.Points[below + 1] - curve.Points[below]) * along;
  const double minimum = double(curve.MinimumSize) / 100;
  // With a minimum of 20 per cent, the result is 0.2 + 0.8 x 0.6 = 0.68.
  return static_cast<float>(minimum + (1 - minimum) * size);
}

PressureCurve HeldCurve(PressureCurve curve) {
  // Each point is held on its own, with no ordering required between points.
  for (int i = 0; i < kCurvePoints; ++i) curve.Points[i] = Held(curve.Points[i], 0, 1, kLinear[i]);
  curve.MinimumSize = Held(curve.MinimumSize, 0, 100, 0);
  return curve;
}

}  // namespace tavik
