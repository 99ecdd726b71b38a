#pragma once

namespace tavik {

// Conversions between RGB and HSV in the hexcone model.
//
// RGB_To_HSV: r, g, b in 0..1 (clamped into it) give h in degrees 0..360
// (below 360 in practice), s and v in 0..1. A grey (r = g = b) has s = 0 and
// h = 0. A non-finite input gives h = s = v = 0.
//
// HSV_To_RGB: h in degrees, any value, wrapped into 0..360 so that 360 and
// 720 give the colour of 0; s and v are clamped into 0..1 first, so inputs
// above 1 (the triangle's per-pixel fallback passes s up to 1.5 and v up to
// 1.125) still give r, g, b within 0..1. A non-finite input gives 0, 0, 0.
void RGB_To_HSV(float r, float g, float b, float& h, float& s, float& v);
void HSV_To_RGB(float& r, float& g, float& b, float h, float s, float v);

}  // namespace tavik
