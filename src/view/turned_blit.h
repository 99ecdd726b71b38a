#pragma once
// The blit of a turned or mirrored view: each window pixel shows the image
// pixel under its centre, floor(T^-1(wx + 0.5, wy + 0.5)) through the
// view's transform (to within a millionth of a pixel), nearest pixel as the
// straight blit; neighbouring window pixels sample neighbouring points, so
// no seam opens between image pixels at any angle.
#include <cstdint>

#include "gfx/blit.h"
#include "view/view_transform.h"

namespace tavik {

// The image rectangle left..right - 1, top..bottom - 1 of planes width
// pixels a row.
struct TurnedSource {
  const uint8_t *r, *g, *b;
  int32_t width;
  int32_t left, top, right, bottom;
  BlitOverlays overlays;
};

// A surface whose pixel (0, 0) is the window pixel (originX, originY).
struct TurnedTarget {
  uint32_t* bits;
  int32_t stride;
  int32_t originX, originY;
};

// The window pixels wx in x0..x1 - 1, wy in y0..y1 - 1 (inside the
// surface): each whose centre falls in the source rectangle takes that
// image pixel, over the checkerboard where there is alpha, dashed on the
// outline; the others are left as they are.
void BlitTurned(const TurnedSource& source, const ViewTransform& view, const TurnedTarget& target,
                int32_t x0, int32_t y0, int32_t x1, int32_t y1);

}  // namespace tavik
