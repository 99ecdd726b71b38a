#pragma once
// The twelve theme keys: their names, their defaults and the order they are
// read in, as one table. Colours are colour numbers (widgets/color_number.h).
#include <array>
#include <cstdint>

namespace tavik {

class ThemeStore;

// The values of one reading of the store, named as the keys.
struct ThemeValues {
  int32_t Shine_Color;            // light bevel edge of buttons and bordered sliders
  int32_t Shadow_Color;           // dark bevel edge of buttons and bordered sliders
  int32_t Button_Fill_Color;      // buttons without a special Tag
  int32_t Scroll_Fill_Color;      // slider background; both edges of flat sliders
  int32_t Scroll_Bar_Color;       // slider bar
  int32_t Textbox_Fill_Color;     // edit-like controls' background
  int32_t Textbox_Text_Color;     // edit-like controls' text
  int32_t Special_Tool_Color;     // buttons tagged "Tool"
  int32_t Special_Setting_Color;  // buttons tagged "Setting"
  int32_t Special_Action_Color;   // buttons tagged "Action"
  int32_t Borderless_Buttons;     // exactly 1: buttons without a border
  int32_t Borderless_Scrollers;   // anything but 0: flat sliders
};

struct ThemeKey {
  const char* name;
  int32_t defaultValue;
  int32_t ThemeValues::*field;
};

inline constexpr std::array<ThemeKey, 12> kThemeKeys = {{
    {"Shine_Color", 14737632, &ThemeValues::Shine_Color},                      // 224, 224, 224
    {"Shadow_Color", 2105376, &ThemeValues::Shadow_Color},                     // 32, 32, 32
    {"Button_Fill_Color", 12632256, &ThemeValues::Button_Fill_Color},          // 192, 192, 192
    {"Scroll_Fill_Color", 10392975, &ThemeValues::Scroll_Fill_Color},          // 143, 149, 158
    {"Scroll_Bar_Color", 16777215, &ThemeValues::Scroll_Bar_Color},            // 255, 255, 255
    {"Textbox_Fill_Color", 6706517, &ThemeValues::Textbox_Fill_Color},         // 85, 85, 102
    {"Textbox_Text_Color", 8974079, &ThemeValues::Textbox_Text_Color},         // 255, 238, 136
    {"Special_Tool_Color", 12697289, &ThemeValues::Special_Tool_Color},        // 201, 190, 193
    {"Special_Setting_Color", 12961206, &ThemeValues::Special_Setting_Color},  // 182, 197, 197
    {"Special_Action_Color", 11911101, &ThemeValues::Special_Action_Color},    // 189, 191, 181
    {"Borderless_Buttons", 0, &ThemeValues::Borderless_Buttons},
    {"Borderless_Scrollers", 0, &ThemeValues::Borderless_Scrollers},
}};

// Every key at its default.
ThemeValues DefaultThemeValues();

// Reads the keys in table order, from the store as it is now. A key that is missing, or whose text
// is not a whole number within 32 bits (spaces around it allowed), takes its default.
ThemeValues ReadThemeKeys(const ThemeStore& store);

}  // namespace tavik
