#pragma once
// How a colour number lands on a window or a standard control. A widget that
// declares the property (BackColor or ForeColor, as the palette's own
// windows and labels do) is written by name; any other widget, such as a
// plain Qt edit or group box, gets the colour in its QPalette roles, which
// its children inherit unless they set their own.
#include <QPalette>
#include <cstdint>

class QWidget;

namespace tavik {

enum class ColorSlot {
  Backdrop,     // BackColor, else Window, filled: windows and backdrop controls
  TextBoxFill,  // BackColor, else Base and Button (a closed combo box is drawn in Button)
  TextBoxText,  // ForeColor, else Text and ButtonText
  LabelText,    // ForeColor, else WindowText
};

// Raises a RunError when the widget declares the property but does not take
// the value.
void SetWidgetColor(QWidget& widget, ColorSlot slot, int32_t color);

// The colour number of one palette role, e.g. Base for an edit's fill.
int32_t PaletteColorNumber(const QWidget& widget, QPalette::ColorRole role);

}  // namespace tavik
