#pragma once
#include <cstdint>

namespace tavik {

// How the canvas shows the image. Straight (Angle 0, no Mirror), image pixel
// (x, y) covers the window pixels from (PanX + x * Zoom, PanY + y * Zoom).
// Otherwise the image is first mirrored left-right (about its own x = 0)
// when Mirror is set, then turned by Angle degrees clockwise on the screen
// about its (0, 0), then scaled by Zoom and moved by the pan: the window
// point of image point p is Pan + Zoom * R(Angle) * M * p (view_transform.h).
struct ViewState {
  float Zoom = 1;
  int32_t PanX = 0, PanY = 0;
  float Angle = 0;  // degrees, -180 < Angle <= 180, clockwise on the screen
  bool Mirror = false;
  bool PickColorMode = false;  // true while the comma key is held
  bool ShowBackdrop = true;    // the host's backdrop is shown, where it has one
};

}  // namespace tavik
