#pragma once
#include <cstdint>

namespace tavik {

// Tool settings, written by the palette and read by the engine. They open
// with the palette's design values and the Pen tool's profile, gel and mode.
struct ToolSettings {
  float SizeSetting = 2;       // brush radius, 1..32
  float PressSetting = 255;    // stamp strength, 1..255
  float OpacitySetting = 255;  // 1..255
  float StepSetting = 15;      // stamp spacing, per cent of the radius
  int32_t PaperSetting = 0;    // paper strength, 0..255
  int32_t BrushProfile = 0;    // 0 none, 1 or 2: row of the profile table
  int32_t GelShading = 0;      // 0 off, 1 on
  int32_t BlendMode = 0;       // 0..10, see blend_modes.h
};

}  // namespace tavik
