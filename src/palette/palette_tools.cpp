/*
 * Applies tool presses and Mode menu choices to ToolSettings and shows them on the tool and Mode
 * buttons.
 */
#include "palette/palette_tools.h"

#include "core/rounding.h"
#include "widgets/zk_button.h"

namespace tavik {

int32_t StoredPaper(double value) { return ToLong(value); }

void DeactivateButtons(const ToolButtons& buttons) {
  for (ZkButton* button : buttons) button->SetValue(false);
}

// The buttons do not release one another: the handler keeps them a radio group.
void SelectTool(const ToolPreset& tool, ZkButton& pressed, const ToolButtons& buttons,
                ZkButton& modeButton, ToolSettings& tools) {
  // Releasing all four buttons, the pressed one included, before pressing it leaves exactly one
  // shown pressed.
  DeactivateButtons(buttons);
  pressed.SetValue(true);
  tools.GelShading = tool.GelShading;
  tools.BlendMode = tool.BlendMode;
  modeButton.SetCaption(kBlendModes.at(tool.BlendMode).buttonCaption);
  tools.BrushProfile = tool.BrushProfile;
}

void ChooseBlendMode(const BlendModeInfo& mode, ZkButton& modeButton, ToolSettings& tools) {
  tools.BlendMode = mode.number;
  modeButton.SetCaption(mode.buttonCaption);
}

}  // namespace tavik
