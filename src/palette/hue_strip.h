#pragma once
// The hue strip: every hue from 0 at the left to just under 360 at the right,
// with a white marker box centred on the current hue ColorH.
#include <cstdint>

#include "engine/color_state.h"

namespace tavik {

class PictureBox;
struct ColorViews;

// Draws the strip and its marker into the strip's persistent image.
void Picture1_Paint(const ColorState& color, PictureBox& Picture1);

// A drag on the strip: the hue under x (0 left of the strip, 360 right of
// it) with the colour's own saturation and brightness goes to the sliders.
void Picture1_MouseMove(int16_t button, int16_t shift, float x, float y, ColorState& color,
                        ColorViews& views);

}  // namespace tavik
