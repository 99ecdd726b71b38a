#pragma once
// The colour triangle: every saturation and brightness of one hue, with white
// at the top left, black at the bottom left and the pure hue at the right
// middle. The mask is the same triangle in white on the mask box's black, so
// a point is on the triangle exactly when the mask shows it.
#include <cstdint>

namespace tavik {

class PictureBox;

// Fills the triangle for hue ColorH (degrees) into the box; the pixels around
// it keep what they show.
void DrawTriangle(int32_t ColorH, PictureBox& Picker);

// Fills the white mask of Picker's triangle into the mask box.
void DrawTriangleMask(const PictureBox& Picker, PictureBox& Picture2);

// Where the gradient fill cannot be used: the same rows of pixels, each
// coloured by its own saturation and brightness formula.
void DrawTrianglePixelByPixel(int32_t ColorH, PictureBox& Picker);

}  // namespace tavik
