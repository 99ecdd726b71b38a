#pragma once
#include <cstdint>

namespace tavik {

// The paint colour. The colour sliders are its master copy; ColorH is the
// hue the strip marks and the triangle shows, which a pick on the triangle
// keeps even when the picked colour has another hue, and which a grey, having
// no hue of its own, takes from a click on the strip.
struct ColorState {
  float ColorR = 0, ColorG = 0, ColorB = 0;  // 0..255
  int32_t ColorH = 0;                        // degrees, 0..360
  int32_t ColorS = 0, ColorV = 0;            // 0..255
  // 255 while a triangle pick, or a strip click on a grey, sets the sliders
  int32_t KeepHue = 0;
};

}  // namespace tavik
