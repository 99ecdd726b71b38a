#pragma once
// The palette's controls, top to bottom: the design of Form2 as data. The
// window makes one control per row, in this order, which is also the order of
// its Controls collection. Positions and sizes are in twips, 15 to a pixel.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/twips.h"
#include "palette/control_names.h"
#include "widgets/palette_icons.h"

namespace tavik {

// The client area, 2115 x 7350 twips.
constexpr int32_t kForm2Width = 2115 / kTwipsPerPixel;
constexpr int32_t kForm2Height = 7350 / kTwipsPerPixel;
constexpr int32_t kForm2BackColor = 0x808080;

enum class LayoutKind { Button, Slider, Label, Picture, Image, Line };

struct ControlSpec {
  const char* name;
  LayoutKind kind;
  int32_t left, top, width, height;  // twips
  const char* caption = "";          // label text, button caption
  const char* tooltip = "";
  std::optional<PaletteIconId> icon = std::nullopt;
  bool toggle = false;   // toggle-type button
  bool pressed = false;  // a toggle button shown pressed
  bool sizeAll = false;  // size-all pointer
  const char* tag = "";
  std::optional<int32_t> backColor = std::nullopt;  // design colour of a button
  double gradient = 0;                              // 0: the button's own
  bool sansSerif = false;                           // MS Sans Serif, else Arial
  int32_t min = 0, max = 100;                       // slider range
  double value = 0;                                 // slider value
  bool persistent = false;                          // picture box with a persistent image
  bool hidden = false;
  int32_t foreColor = 0;  // text colour of a slider, colour of a line
};

namespace layout {

using K = LayoutKind;

constexpr int32_t kSquare = 435;  // the twelve icon buttons
constexpr int32_t kLabelLeft = 60, kLabelWidth = 600, kLabelHeight = 285;
constexpr int32_t kSliderLeft = 750, kSliderWidth = 1200, kSliderHeight = 270;
constexpr int32_t kLineWidth = 2130, kDark = 0x404040, kLight = 0xC0C0C0;
constexpr int32_t kSliderBack = 0x9E958F, kSliderText = 0xE0E0E0;

constexpr ControlSpec Icon(const char* name, int32_t left, int32_t top, PaletteIconId icon,
                           const char* tooltip) {
  return {.name = name,
          .kind = K::Button,
          .left = left,
          .top = top,
          .width = kSquare,
          .height = kSquare,
          .tooltip = tooltip,
          .icon = icon};
}
constexpr ControlSpec Tool(const char* name, int32_t left, PaletteIconId icon, const char* tooltip,
                           bool pressed = false) {
  ControlSpec c = Icon(name, left, 120, icon, tooltip);
  c.toggle = true;
  c.pressed = pressed;
  return c;
}
constexpr ControlSpec Drag(const char* name, int32_t left, PaletteIconId icon,
                           const char* tooltip) {
  ControlSpec c = Icon(name, left, 600, icon, tooltip);
  c.sizeAll = true;
  return c;
}
constexpr ControlSpec Label(const char* name, int32_t top, const char* caption,
                            int32_t height = kLabelHeight) {
  return {.name = name,
          .kind = K::Label,
          .left = kLabelLeft,
          .top = top,
          .width = kLabelWidth,
          .height = height,
          .caption = caption};
}
constexpr ControlSpec Slider(const char* name, int32_t top, int32_t min, int32_t max, double value,
                             const char* tooltip) {
  return {.name = name,
          .kind = K::Slider,
          .left = kSliderLeft,
          .top = top,
          .width = kSliderWidth,
          .height = kSliderHeight,
          .tooltip = tooltip,
          .backColor = kSliderBack,
          .min = min,
          .max = max,
          .value = value,
          .foreColor = kSliderText};
}
constexpr ControlSpec Swatch(const char* name, int32_t left, int32_t back, const char* tooltip) {
  return {.name = name,
          .kind = K::Button,
          .left = left,
          .top = 3930,
          .width = 495,
          .height = 375,
          .tooltip = tooltip,
          .backColor = back,
          .gradient = 1.1,
          .sansSerif = true};
}
constexpr ControlSpec Picture(const char* name, int32_t left, int32_t top, int32_t height,
                              bool persistent, bool hidden = false) {
  return {.name = name,
          .kind = K::Picture,
          .left = left,
          .top = top,
          .width = 1215,
          .height = height,
          .persistent = persistent,
          .hidden = hidden};
}
constexpr ControlSpec Line(const char* name, int32_t y, int32_t color) {
  return {.name = name,
          .kind = K::Line,
          .left = 0,
          .top = y,
          .width = kLineWidth,
          .height = kTwipsPerPixel,
          .foreColor = color};
}

using I = PaletteIconId;

// The Step slider's range is the stamp spacing in per cent of the radius:
// 1 stamps at every pixel step for any brush, 100 leaves a radius between
// stamps. The Paper slider runs from no grain (0), where it opens.
inline constexpr std::array kForm2Controls = {
    Tool(names::kPenTool, 120, I::Pen, "Pen", true),
    Tool(names::kWaterBrushTool, 600, I::WaterBrush, "Water brush"),
    Tool(names::kInkTool, 1080, I::Ink, "Ink"),
    Tool(names::kGelTool, 1560, I::Gel, "Gel brush"),
    Drag(names::kPanButton, 120, I::Pan,
         "Pan around dynamically (kbd shortcut: ctrl-shift + Left mouse button)"),
    Drag(names::kZoomButton, 600, I::Zoom,
         "Zoom in-out dynamically (kbd shortcut: ctrl-shift + right mouse button)"),
    Icon(names::kZoom100Button, 1080, 600, I::Zoom100, "Show As Is, at 100% zoom"),
    Icon(names::kFitButton, 1560, 600, I::Fit,
         "Fit to Window: shrink or expand, but keep aspect ratio"),
    Icon(names::kGetImageButton, 120, 1080, I::GetImage, "Get image from the picture file"),
    Icon(names::kSendImageButton, 600, 1080, I::SendImage, "Send image to the picture file"),
    Icon(names::kUndoButton, 1080, 1080, I::Undo, "Undo"),
    Icon(names::kClearButton, 1560, 1080, I::Clear, "Clear"),
    Label("Label1", 1770, "Size"),
    Slider(names::kSizeSlider, 1770, 1, 32, 2, "Size: the brush radius in image pixels"),
    Label("Label8", 2100, "Press"),
    Slider(names::kPressSlider, 2100, 1, 255, 255, "Press: how strongly each stamp lays paint"),
    Label("Label5", 2430, "Opacity"),
    Slider(names::kOpacitySlider, 2430, 1, 255, 255,
           "Opacity: how much the stroke covers what is under it"),
    Label("Label6", 2760, "Step"),
    Slider(names::kStepSlider, 2760, 1, 100, 15,
           "Step: the stamp spacing, in per cent of the radius"),
    Label("Label7", 3090, "Paper"),
    Slider(names::kPaperSlider, 3090, 0, 255, 0,
           "Paper: how much the paper grain shows in the stroke"),
    ControlSpec{.name = names::kModeButton,
                .kind = K::Button,
                .left = 750,
                .top = 3450,
                .width = 1245,
                .height = 285,
                .caption = "Mode",
                .tag = "Setting"},
    Label("mode_label", 3480, "Mode"),
    Swatch(names::kColorSwatch, 750, 0, "The paint colour"),
    Swatch(names::kWhiteSwatch, 1440, 0xFFFFFF, "A spare swatch: it does nothing"),
    Label("Label9", 4020, "Colors"),
    ControlSpec{.name = names::kWallpaperImage,
                .kind = K::Image,
                .left = 2040,
                .top = 4350,
                .width = 1170,
                .height = 1230,
                .hidden = true},
    Picture(names::kTriangleBox, 750, 4440, 1215, false),
    Picture(names::kTriangleMask, 810, 4500, 1215, true, true),
    Label("Label10", 4860, "Color triangle", 525),
    Label("Label11", 5790, "Hue"),
    Picture(names::kHueStrip, 750, 5790, 285, true),
    Label("Label2", 6330, "Red"),
    Slider(names::kRedSlider, 6330, 1, 255, 1, "Red of the paint colour"),
    Label("Label3", 6690, "Green"),
    Slider(names::kGreenSlider, 6660, 1, 255, 1, "Green of the paint colour"),
    Label("Label4", 7020, "Blue"),
    Slider(names::kBlueSlider, 6990, 1, 255, 1, "Blue of the paint colour"),
    // Four separators, each a dark line with a light one 30 twips below it.
    Line("Line4", 0, kDark),
    Line("Line3", 30, kLight),
    Line("Line2", 1590, kDark),
    Line("Line1", 1620, kLight),
    Line("Line8", 3810, kDark),
    Line("Line7", 3840, kLight),
    Line("Line5", 6180, kDark),
    Line("Line6", 6210, kLight),
};

}  // namespace layout

using layout::kForm2Controls;

// The row of a control, or null when the palette has no control of that name.
constexpr const ControlSpec* FindControlSpec(std::string_view name) {
  for (const ControlSpec& c : kForm2Controls)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace tavik
