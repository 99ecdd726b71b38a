#include "view/turned_blit.h"

#include <cstddef>

namespace tavik {

namespace {

uint32_t OpaquePixel(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

uint32_t OverlaidPixel(const TurnedSource& s, size_t at, int32_t wx, int32_t wy) {
  const BlitOverlays& o = s.overlays;
  if (o.edge && o.edge[at]) return DashPixel(wx, wy);
  if (o.alpha) return PixelOver(s.r[at], s.g[at], s.b[at], o.alpha[at], CheckerGrey(wx, wy));
  return OpaquePixel(s.r[at], s.g[at], s.b[at]);
}

}  // namespace

// Per pixel the sample point is computed as ViewTransform::ToImage does,
// the row's part once: the same sums, so the same pixel, as the transform
// gives for that centre.
void BlitTurned(const TurnedSource& s, const ViewTransform& view, const TurnedTarget& target,
                int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const ViewPoint stepX = view.ImageStepX(), stepY = view.ImageStepY();
  const double left = s.left, top = s.top, right = s.right, bottom = s.bottom;
  const bool overlaid = s.overlays.alpha || s.overlays.edge;
  for (int32_t wy = y0; wy < y1; ++wy) {
    const double dy = (double(wy) + 0.5) - view.PanY();
    const double rowX = stepY.x * dy, rowY = stepY.y * dy;
    uint32_t* out = target.bits + size_t(wy - target.originY) * size_t(target.stride);
    for (int32_t wx = x0; wx < x1; ++wx) {
      const double dx = (double(wx) + 0.5) - view.PanX();
      const double ix = stepX.x * dx + rowX, iy = stepX.y * dx + rowY;
      if (!(ix >= left && ix < right && iy >= top && iy < bottom)) continue;
      const size_t at = size_t(int32_t(iy)) * size_t(s.width) + size_t(int32_t(ix));
      out[wx - target.originX] =
          overlaid ? OverlaidPixel(s, at, wx, wy) : OpaquePixel(s.r[at], s.g[at], s.b[at]);
    }
  }
}

}  // namespace tavik
