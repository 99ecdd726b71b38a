#pragma once
// The names of the palette's controls and of the menu items that code looks
// up by name: the layout, the handlers, the canvas window and the session
// scripts all spell them from here.
namespace tavik::names {

inline constexpr const char* kPaletteWindow = "Form2";

// Tool buttons.
inline constexpr const char* kPenTool = "zk_button8";
inline constexpr const char* kWaterBrushTool = "zk_button9";
inline constexpr const char* kInkTool = "zk_button6";
inline constexpr const char* kGelTool = "zk_button7";

// Icon buttons.
inline constexpr const char* kPanButton = "zk_button13";
inline constexpr const char* kZoomButton = "zk_button14";
inline constexpr const char* kZoom100Button = "zk_button11";
inline constexpr const char* kFitButton = "zk_button12";
inline constexpr const char* kGetImageButton = "zk_button3";
inline constexpr const char* kSendImageButton = "zk_button4";
inline constexpr const char* kUndoButton = "zk_button1";
inline constexpr const char* kClearButton = "zk_button2";

// The Mode button and the two colour swatches.
inline constexpr const char* kModeButton = "zk_button15";
inline constexpr const char* kColorSwatch = "zk_button5";
inline constexpr const char* kWhiteSwatch = "zk_button10";

// Stroke sliders.
inline constexpr const char* kSizeSlider = "HProp1";
inline constexpr const char* kPressSlider = "HProp8";
inline constexpr const char* kOpacitySlider = "HProp5";
inline constexpr const char* kStepSlider = "HProp6";
inline constexpr const char* kPaperSlider = "HProp7";

// Colour sliders.
inline constexpr const char* kRedSlider = "HProp2";
inline constexpr const char* kGreenSlider = "HProp3";
inline constexpr const char* kBlueSlider = "HProp4";

// Picture boxes: the colour triangle, its mask, the hue strip, and the
// hidden image that holds the wallpaper.
inline constexpr const char* kTriangleBox = "Picker";
inline constexpr const char* kTriangleMask = "Picture2";
inline constexpr const char* kHueStrip = "Picture1";
inline constexpr const char* kWallpaperImage = "Image1";

// Menus and menu items.
inline constexpr const char* kModeMenu = "ModeMenu";
inline constexpr const char* kGetPaperMenu = "GetPaperMenu";
inline constexpr const char* kStabiliserMenu = "StabiliserMenu";
inline constexpr const char* kPressureCurveMenu = "PressureCurveMenu";
inline constexpr const char* kWideSizeMenu = "WideSizeMenu";

}  // namespace tavik::names
