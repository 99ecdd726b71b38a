#pragma once
// The palette's tools, stroke sliders and blend-mode choice: what they write
// into the tool settings that the engine reads while it renders a stroke.
#include <array>
#include <cstdint>

#include "engine/blend_modes.h"
#include "engine/tool_settings.h"
#include "palette/control_names.h"

namespace tavik {

class ZkButton;

// A tool button and the settings its press applies.
struct ToolPreset {
  const char* button;
  int32_t BrushProfile, GelShading, BlendMode;
};

inline constexpr std::array<ToolPreset, 4> kToolPresets = {{
    {names::kPenTool, 0, 0, 0},         // Pen
    {names::kWaterBrushTool, 1, 0, 3},  // Water brush
    {names::kInkTool, 2, 0, 3},         // Ink
    {names::kGelTool, 1, 1, 0},         // Gel brush
}};

// The four tool buttons in the order DeactivateButtons releases them.
inline constexpr std::array<const char*, 4> kToolButtons = {
    names::kInkTool, names::kGelTool, names::kPenTool, names::kWaterBrushTool};
using ToolButtons = std::array<ZkButton*, 4>;

// The Paper slider's value to the nearest integer, ties to even; a value
// beyond 32 bits is an overflow error.
int32_t StoredPaper(double value);

// A stroke slider and how its value is stored, unchecked and unclamped.
struct StrokeSlider {
  const char* name;
  void (*store)(ToolSettings& tools, double value);
};

inline constexpr std::array<StrokeSlider, 5> kStrokeSliders = {{
    {names::kSizeSlider, [](ToolSettings& t, double v) { t.SizeSetting = static_cast<float>(v); }},
    {names::kPressSlider,
     [](ToolSettings& t, double v) { t.PressSetting = static_cast<float>(v); }},
    {names::kOpacitySlider,
     [](ToolSettings& t, double v) { t.OpacitySetting = static_cast<float>(v); }},
    {names::kStepSlider, [](ToolSettings& t, double v) { t.StepSetting = static_cast<float>(v); }},
    {names::kPaperSlider, [](ToolSettings& t, double v) { t.PaperSetting = StoredPaper(v); }},
}};

// Releases the four tool buttons.
void DeactivateButtons(const ToolButtons& buttons);

// A press on a tool button, with any mouse button: the pressed button alone
// shows pressed, and its settings apply, including its blend mode.
void SelectTool(const ToolPreset& tool, ZkButton& pressed, const ToolButtons& buttons,
                ZkButton& modeButton, ToolSettings& tools);

// A Mode menu item: the blend mode and the Mode button's caption change; the
// tool buttons, the profile and the gel flag stay.
void ChooseBlendMode(const BlendModeInfo& mode, ZkButton& modeButton, ToolSettings& tools);

}  // namespace tavik
