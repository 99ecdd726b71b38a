#include "view/turned_blit.h"

#include <cmath>
#include <cstddef>

namespace tavik {

namespace {

uint32_t OpaquePixel(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

uint32_t OverlaidPixel(const TurnedSource& s, size_t at, int32_t wx, int32_t wy) {
  const BlitOverlays& o = s.overlays;
  if (o.edge && o.edge[at]) return DashPixel(wx, wy);
  return OverlaidColor(s.r[at], s.g[at], s.b[at], o, at, wx, wy);
}

// Each point computed as ViewTransform::ToImage does, the row's part once.
void BlitTurnedExactly(const TurnedSource& s, const ViewTransform& view, const TurnedTarget& target,
                       int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const ViewPoint stepX = view.ImageStepX(), stepY = view.ImageStepY();
  const double left = s.left, top = s.top, right = s.right, bottom = s.bottom;
  const bool overlaid = s.overlays.Any();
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

}  // namespace

// The sample point, stepped along a row in fixed point (32 fraction
// bits, from the row's first point as ViewTransform::ToImage gives it):
// a row of a few thousand steps strays by less than a millionth of a
// pixel. Where coordinates could pass the fixed point's range, each point
// is computed in doubles instead.
void BlitTurned(const TurnedSource& s, const ViewTransform& view, const TurnedTarget& target,
                int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  constexpr double kOne = 4294967296.0;  // 2^32
  constexpr double kReach = 1 << 30;     // image units the fixed point holds with room
  const ViewPoint stepX = view.ImageStepX();
  const ViewPoint corners[] = {view.ToImage(x0, y0), view.ToImage(x1, y0), view.ToImage(x0, y1),
                               view.ToImage(x1, y1)};
  bool fits = s.right < kReach && s.bottom < kReach;
  for (const ViewPoint& c : corners)
    fits = fits && std::fabs(c.x) < kReach && std::fabs(c.y) < kReach;
  if (!fits) return BlitTurnedExactly(s, view, target, x0, y0, x1, y1);
  const int64_t stepU = std::llround(stepX.x * kOne), stepV = std::llround(stepX.y * kOne);
  const int64_t left = int64_t(s.left) << 32, right = int64_t(s.right) << 32;
  const int64_t top = int64_t(s.top) << 32, bottom = int64_t(s.bottom) << 32;
  const bool overlaid = s.overlays.Any();
  for (int32_t wy = y0; wy < y1; ++wy) {
    const ViewPoint first = view.ToImage(double(x0) + 0.5, double(wy) + 0.5);
    int64_t u = std::llround(first.x * kOne), v = std::llround(first.y * kOne);
    uint32_t* out = target.bits + size_t(wy - target.originY) * size_t(target.stride);
    for (int32_t wx = x0; wx < x1; ++wx, u += stepU, v += stepV) {
      if (u < left || u >= right || v < top || v >= bottom) continue;
      const size_t at = size_t(v >> 32) * size_t(s.width) + size_t(u >> 32);
      out[wx - target.originX] =
          overlaid ? OverlaidPixel(s, at, wx, wy) : OpaquePixel(s.r[at], s.g[at], s.b[at]);
    }
  }
}

}  // namespace tavik
