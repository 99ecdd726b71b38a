/*
 * Applies one reading of the theme keys to a window's controls. PrefsCallback reads the keys once,
 * colours the window, then hands each non-null control to ThemeControl, which dispatches on
 * KindOf. Standard widgets get colours through SetWidgetColor. Buttons and sliders get named
 * properties through Put and then a Refresh call. Each write runs inside Try, so a failure skips
 * only that write, and each control is wrapped again so anything escaping ends only that control.
 */
#include "theme/prefs_callback.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include "theme/control_kinds.h"
#include "theme/theme_keys.h"
#include "theme/widget_colors.h"

namespace tavik {

namespace {

// One guarded step: whatever fails in it ends that step only.
template <class Step>
void Try(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

// Writes a property by name. A control without it is left as it is, with no
// dynamic property made.
void Put(QObject& control, const char* name, const QVariant& value) {
  Try([&] {
    // Checking for the property first keeps setProperty from adding a dynamic property to a
    // control that lacks it.
    if (control.metaObject()->indexOfProperty(name) >= 0) control.setProperty(name, value);
  });
}

void Refresh(QObject& control) {
  // Called by name; a control without a Refresh method is skipped.
  Try([&] { QMetaObject::invokeMethod(&control, "Refresh", Qt::DirectConnection); });
}

// Whether the Tag equals name (or differs from it, when equal is false). A
// Tag that cannot be read passes.
bool TagTest(const QObject& control, const char* name, bool equal) {
  try {
    const QVariant tag = control.property("Tag");
    // A missing Tag passes both tests, so untagged buttons are themed as ordinary ones.
    if (!tag.isValid()) return true;
    return (tag.toString() == QLatin1StringView(name)) == equal;
  } catch (...) {
    return true;
  }
}

void ThemeButton(QObject& button, const ThemeValues& theme) {
  Put(button, "Highlight", theme.Shine_Color);
  Put(button, "Shadow", theme.Shadow_Color);
  Put(button, "BackColor", theme.Button_Fill_Color);
  Put(button, "Gradient", kButtonGradient);
  const struct {
    const char* tag;
    int32_t fill;
  } specials[] = {{"Setting", theme.Special_Setting_Color},
                  {"Action", theme.Special_Action_Color},
                  {"Tool", theme.Special_Tool_Color}};
  // A Tag can equal at most one of the names, so at most one replacement happens.
  for (const auto& special : specials) {
    if (!TagTest(button, special.tag, true)) continue;
    Put(button, "BackColor", special.fill);
    Put(button, "Gradient", kSpecialButtonGradient);
  }
  // Only exactly 1 removes the border; 2, for example, leaves it.
  Put(button, "Borderless", theme.Borderless_Buttons == 1);
  Refresh(button);
}

void ThemeSlider(QObject& slider, const ThemeValues& theme) {
  Put(slider, "BackColor", theme.Scroll_Fill_Color);
  Put(slider, "ForeColor", theme.Scroll_Bar_Color);
  // Unlike buttons, any value but 0 makes sliders flat: with 2, both bevel edges take
  // Scroll_Fill_Color.
  const bool bordered = theme.Borderless_Scrollers == 0;
  Put(slider, "Highlight", bordered ? theme.Shine_Color : theme.Scroll_Fill_Color);
  Put(slider, "Shadow", bordered ? theme.Shadow_Color : theme.Scroll_Fill_Color);
  Refresh(slider);
}

void ThemeControl(QWidget& widget, const ThemeValues& theme) {
  switch (KindOf(widget)) {
    case ControlKind::Backdrop:
      return Try([&] { SetWidgetColor(widget, ColorSlot::Backdrop, kBackdropColor); });
    case ControlKind::EditFirst:
      Try([&] { SetWidgetColor(widget, ColorSlot::TextBoxFill, theme.Textbox_Fill_Color); });
      return Try([&] { SetWidgetColor(widget, ColorSlot::TextBoxText, theme.Textbox_Text_Color); });
    case ControlKind::Label:  // and no further kind matches a label
      return Try([&] { SetWidgetColor(widget, ColorSlot::LabelText, kLabelTextColor); });
    case ControlKind::Button:
      // Themes unless the Tag is exactly "Color"; an unreadable Tag passes and the button is
      // themed.
      if (TagTest(widget, "Color", false)) ThemeButton(widget, theme);
      return;
    case ControlKind::Slider: return ThemeSlider(widget, theme);
    case ControlKind::EditSecond:
      Try([&] { SetWidgetColor(widget, ColorSlot::TextBoxText, theme.Textbox_Text_Color); });
      return Try([&] { SetWidgetColor(widget, ColorSlot::TextBoxFill, theme.Textbox_Fill_Color); });
    case ControlKind::Other: return;
  }
}

}  // namespace

void PrefsCallback(QWidget& FormObject, const std::vector<QWidget*>& Controls,
                   const ThemeStore& store) {
  const ThemeValues theme = ReadThemeKeys(store);
  // Unguarded, so an error here reaches the caller before any control is touched.
  SetWidgetColor(FormObject, ColorSlot::Backdrop, kBackdropColor);
  for (QWidget* control : Controls)
    if (control) Try([&] { ThemeControl(*control, theme); });
}

}  // namespace tavik
