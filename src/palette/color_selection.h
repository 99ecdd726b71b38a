#pragma once
// The paint colour's views on the palette. The Red, Green and Blue sliders
// are the master copy: every other view changes the colour only by setting
// them, and each slider's Change brings the colour variables, the swatch, the
// hue strip and the triangle up to date.
#include <cstdint>

#include "engine/canvas_planes.h"
#include "engine/color_state.h"
#include "view/view_state.h"

namespace tavik {

class HProp;
class PictureBox;
class ZkButton;

struct ColorViews {
  HProp& HProp2;         // Red
  HProp& HProp3;         // Green
  HProp& HProp4;         // Blue
  ZkButton& zk_button5;  // the swatch
  PictureBox& Picker;    // the triangle as shown
  PictureBox& Picture2;  // the triangle's mask, hidden
  PictureBox& Picture1;  // the hue strip
};

// A colour slider changed: its value becomes the channel (as the slider
// reports it, unchecked), then GetHSV, SetColor, the hue strip and the
// triangle follow.
void HProp2_Change(ColorState& color, ColorViews& views);
void HProp3_Change(ColorState& color, ColorViews& views);
void HProp4_Change(ColorState& color, ColorViews& views);

// ColorH (unless KeepHue is set), ColorS and ColorV from ColorR, ColorG, ColorB.
void GetHSV(ColorState& color);

// The swatch shows the paint colour.
void SetColor(const ColorState& color, ZkButton& zk_button5);

// A drag on the triangle: a point inside the mask sets the sliders to the
// colour shown there, keeping ColorH.
void Picker_MouseMove(int16_t button, int16_t shift, float x, float y, ColorState& color,
                      ColorViews& views);

// The colour pick from the canvas at client pixel (X, Y), while the comma
// key is held: a pixel of the image sets the sliders to its colour; a point
// off the image, the half-pixel row and column beyond its end included,
// changes nothing. With alpha, a half-transparent pixel gives its own
// colour (not mixed with the checkerboard behind it), and a fully
// transparent one, whose colour is hidden, changes nothing.
void CanvasColorPick(float X, float Y, const ViewState& view, const CanvasPlanes& planes,
                     ColorState& color, ColorViews& views);

}  // namespace tavik
