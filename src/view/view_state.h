#pragma once
#include <cstdint>

namespace tavik {

// How the canvas shows the image: image pixel (x, y) covers the window pixels
// from (PanX + x * Zoom, PanY + y * Zoom).
struct ViewState {
  float Zoom = 1;
  int32_t PanX = 0, PanY = 0;
  bool PickColorMode = false;  // true while the comma key is held
};

}  // namespace tavik
