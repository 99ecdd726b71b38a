#pragma once
// The host's colour theme on a window: the window's background, then each
// control by its kind (control_kinds.h) and its Tag.
#include <cstdint>
#include <vector>

class QWidget;

namespace tavik {

class ThemeStore;

// The window background and the backdrop controls. A constant, not a key.
constexpr int32_t kBackdropColor = 10392975;  // 143, 149, 158
// Gradient of ordinary buttons and of buttons tagged "Setting", "Action" or "Tool".
constexpr double kButtonGradient = 1.2;
constexpr double kSpecialButtonGradient = 1.3;
// Label text. No key gives one; black on the backdrop has a contrast of
// about 7:1, white only 3:1, and the backdrop is fixed.
constexpr int32_t kLabelTextColor = 0;

// Reads the theme keys, sets FormObject's background to the backdrop colour
// and themes Controls in order (a standard widget's colours as
// widget_colors.h writes them):
//
//   Backdrop     background = backdrop colour
//   EditFirst    fill, then text colour, from the Textbox keys
//   Label        text colour kLabelTextColor
//   Button       unless Tag is "Color": Highlight, Shadow, BackColor and
//                Gradient, a "Setting", "Action" or "Tool" Tag replacing
//                the fill and the gradient; Borderless when
//                Borderless_Buttons is 1; Refresh
//   Slider       BackColor, ForeColor, and the bevel: Shine and Shadow when
//                Borderless_Scrollers is 0, else both Scroll_Fill; Refresh
//   EditSecond   text colour, then fill, from the Textbox keys
//
// Tags compare exactly, case included. The buttons' and sliders' properties
// are written by name. Reading the keys and the window's background are not
// guarded: an error there reaches the caller. From the first control on,
// every step is: a write, a Refresh or a control that fails is skipped and
// the walk goes on, a Tag that cannot be read passes its test, and a null
// entry is skipped. Holds nothing between calls; a second call reads the
// store again and gives the same look.
void PrefsCallback(QWidget& FormObject, const std::vector<QWidget*>& Controls,
                   const ThemeStore& store);

}  // namespace tavik
