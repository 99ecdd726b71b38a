#pragma once
// Gradient fill of one triangle into a 32-bit pixel buffer, the colour
// triangle's fill and its mask.
#include <cstdint>

namespace tavik {

// A corner of the triangle: a pixel position and three 16-bit channels. A full
// 8-bit colour is 255 times the 8-bit value, so white is 65025 per channel.
struct TriVertex {
  int32_t x = 0, y = 0;
  uint16_t r = 0, g = 0, b = 0;
};

// Pixels 0xAARRGGBB as in QImage::Format_RGB32 (red in bits 16-23), row after
// row; stride is the distance in pixels from one row's start to the next, at
// least width.
struct PixelBuffer32 {
  uint32_t* pixels = nullptr;
  int32_t width = 0, height = 0, stride = 0;
};

// Fills the triangle in one pass over its rows.
//
// Coverage: pixel (x, y) is covered when its centre (x + 0.5, y + 0.5) lies
// inside the triangle. A centre exactly on an edge counts for a left edge or a
// flat top edge and not for a right edge or a flat bottom edge (the top-left
// rule). Coverage depends on the three positions only, never on the colours,
// so a white mask and a coloured fill of the same vertices cover exactly the
// same pixels; a triangle of zero area covers none.
//
// Colour: each channel is interpolated linearly over the plane through the
// three vertices and read at the pixel's own point (x, y), so a pixel on a
// vertex shows that vertex's colour. A covered pixel whose point lies just
// outside the triangle is held within the vertices' range. Each 8-bit channel
// is the high byte of the 16-bit value: 65025 shows as 254. Alpha is 0xFF.
//
// Pixels outside the buffer are left alone; any vertex position is safe.
void GradientFillTriangle(const PixelBuffer32& target, const TriVertex& v0, const TriVertex& v1,
                          const TriVertex& v2);

// A vertex channel from a 32-bit number: the number itself when it lies in
// 0..65535, otherwise a RunError Overflow.
uint16_t ToColor16(int32_t value);

}  // namespace tavik
