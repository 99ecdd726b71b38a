#pragma once
// The pressure curve: how the pen's pressure sets the stamp's size. A few
// points at fixed pressures, joined by straight lines, and a smallest size
// that even the lightest touch keeps. Linear with no minimum passes the
// pressure through untouched.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavik {

// The pressures at which the curve's points sit: 0, 1/4, 1/2, 3/4, 1.
constexpr int kCurvePoints = 5;

struct PressureCurve {
  // The size at each point, as a share of the full size (0..1).
  std::array<float, kCurvePoints> Points = {0, 0.25f, 0.5f, 0.75f, 1};
  float MinimumSize = 0;  // per cent of the full size that any pressure keeps, 0..100
};

enum class PressurePreset { Soft, Linear, Hard };

// Soft: a light touch already gives a large stamp; Hard: it takes a firm one.
PressureCurve PresetCurve(PressurePreset preset, float minimumSize);
// The preset named soft, linear or hard; none for another word.
std::optional<PressurePreset> PresetNamed(const std::string& name);
// The preset whose points the curve has, none for a curve of its own.
std::optional<PressurePreset> PresetOf(const PressureCurve& curve);
const char* PresetName(PressurePreset preset);

// The share of the full size (normally 0..1) that the pen's pressure gives.
// Outside 0..1 the pressure is held to it, except on the untouched curve.
float CurvedPressure(const PressureCurve& curve, float pressure);

// The curve with its points held to 0..1 and its minimum to 0..100; a value
// that is no number becomes that of the linear curve.
PressureCurve HeldCurve(PressureCurve curve);

}  // namespace tavik
