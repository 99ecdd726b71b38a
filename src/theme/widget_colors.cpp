/*
 * Writes a colour number to a widget through the property its slot names when the widget declares
 * it, or else into the QPalette roles from that slot's table row. It also reads a palette role
 * back as a colour number.
 */
#include "theme/widget_colors.h"

#include <QWidget>
#include <string>

#include "core/run_error.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

// Indexed by ColorSlot. A slot with one role names it twice.
struct SlotWrite {
  const char* property;
  QPalette::ColorRole roles[2];
  bool fill;  // whether the widget fills its background with the colour
};

// The row order must match ColorSlot's enumerators, since SetWidgetColor indexes this table by the
// enum's value.
constexpr SlotWrite kSlotWrites[] = {
    {"BackColor", {QPalette::Window, QPalette::Window}, true},
    {"BackColor", {QPalette::Base, QPalette::Button}, false},
    {"ForeColor", {QPalette::Text, QPalette::ButtonText}, false},
    {"ForeColor", {QPalette::WindowText, QPalette::WindowText}, false},
};

}  // namespace

void SetWidgetColor(QWidget& widget, ColorSlot slot, int32_t color) {
  const SlotWrite& write = kSlotWrites[static_cast<int>(slot)];
  // A declared property wins, and the palette is then left as it was.
  if (widget.metaObject()->indexOfProperty(write.property) >= 0) {
    if (!widget.setProperty(write.property, color))
      throw RunError(errors::InvalidCall, std::string(write.property) + " of " +
                                              widget.metaObject()->className() + " cannot be set");
    return;
  }
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : write.roles) palette.setColor(role, ColorFromNumber(color));
  widget.setPalette(palette);
  // Auto-fill makes Qt paint the background from the palette, so the Window colour shows even on a
  // widget that paints no background itself.
  if (write.fill) widget.setAutoFillBackground(true);
}

int32_t PaletteColorNumber(const QWidget& widget, QPalette::ColorRole role) {
  const QColor color = widget.palette().color(role);
  return ColorNumber(color.red(), color.green(), color.blue());
}

}  // namespace tavik
