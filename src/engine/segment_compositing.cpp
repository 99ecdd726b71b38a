/*
 * Turns a line's size-widened, floored bounds into two results: the image pixels to composite and
 * the rectangle to show. SegmentArea and SegmentShowRect both start from FlooredBounds, so the
 * shown rectangle is the unclipped area plus a 1 / zoom margin. RenderSegment composites the
 * clipped area with one RowCompositor, then shows. CommitSegment builds its compositor once and
 * composites only the marked parts of coveredTiles inside the area.
 */
#include "engine/segment_compositing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/rounding.h"
#include "engine/row_compositor.h"

namespace tavik {

// Bounds are taken in double, like the rest of the engine's intermediate
// arithmetic: floor(min(x1, x2) - size) of the exact difference, not of a
// float-rounded one.

namespace {

struct Bounds {
  double left, top, right, bottom;  // floored, unclipped
};

Bounds FlooredBounds(float x1, float y1, float x2, float y2, float size) {
  const double s = size;
  return {std::floor(std::min<double>(x1, x2) - s), std::floor(std::min<double>(y1, y2) - s),
          std::floor(std::max<double>(x1, x2) + s), std::floor(std::max<double>(y1, y2) + s)};
}

bool AnyNaN(float x1, float y1, float x2, float y2, float size) {
  return std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2) || std::isnan(size);
}

// lo..hi clipped to 0..limit - 1; false when nothing is left.
bool Clip(double lo, double hi, int32_t limit, int32_t& first, int32_t& last) {
  // For example, lo -3, hi 12 and limit 10 give first 0 and last 9, while lo 12 against hi 9 fails
  // below.
  lo = std::max(lo, 0.0);
  hi = std::min(hi, double(limit) - 1);
  if (!(lo <= hi)) return false;
  first = static_cast<int32_t>(lo);
  last = static_cast<int32_t>(hi);
  return true;
}

int32_t ToScreenCoordinate(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // Clamping to the int32 range before the cast keeps the conversion defined for huge coordinates.
  return static_cast<int32_t>(std::clamp(RoundHalfEven(v), lo, hi));
}

}  // namespace

PixelRect SegmentArea(float x1, float y1, float x2, float y2, float size, int32_t imageWidth,
                      int32_t imageHeight) {
  if (AnyNaN(x1, y1, x2, y2, size)) return PixelRect{};
  const Bounds b = FlooredBounds(x1, y1, x2, y2, size);
  PixelRect area;
  if (!Clip(b.left, b.right, imageWidth, area.left, area.right) ||
      !Clip(b.top, b.bottom, imageHeight, area.top, area.bottom))
    return PixelRect{};
  return area;
}

std::optional<PixelRect> SegmentShowRect(float x1, float y1, float x2, float y2, float size,
                                         float zoom) {
  const Bounds b = FlooredBounds(x1, y1, x2, y2, size);
  // With zoom 2 the margin is 0.5: left -3 becomes -3.5 and rounds half to even to -4, and right
  // 12 becomes 12.5 and rounds to 12. A zoom of 0 makes every edge infinite, so no rectangle is
  // returned.
  const double margin = 1.0 / double(zoom);
  const double edges[4] = {b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
  for (double e : edges)
    if (!std::isfinite(e)) return std::nullopt;
  return PixelRect{ToScreenCoordinate(edges[0]), ToScreenCoordinate(edges[1]),
                   ToScreenCoordinate(edges[2]), ToScreenCoordinate(edges[3])};
}

void RenderSegment(CompositeTarget target, float x1, float y1, float x2, float y2,
                   const EngineContext& ctx) {
  const CanvasPlanes& p = ctx.planes;
  const float size = ctx.tools.SizeSetting;
  const PixelRect area = SegmentArea(x1, y1, x2, y2, size, p.ImageWidth, p.ImageHeight);
  if (!area.Empty() && Writes(target, CompositeTarget::Both))
    RowCompositor(target, ctx).CompositeRect(area);
  // The show rectangle is unclipped, so it is shown even when the area was clipped away entirely.
  if (!Writes(target, PreviewTarget)) return;
  if (const auto show = SegmentShowRect(x1, y1, x2, y2, size, ctx.Zoom))
    ctx.hooks.ShowPreview(show->left, show->top, show->right, show->bottom);
}

void CommitSegment(float x1, float y1, float x2, float y2, const EngineContext& ctx) {
  const CanvasPlanes& p = ctx.planes;
  const PixelRect area =
      SegmentArea(x1, y1, x2, y2, ctx.tools.SizeSetting, p.ImageWidth, p.ImageHeight);
  if (area.Empty()) return;
  // Built once, so the settings are resolved into tables a single time for all the marked parts.
  const RowCompositor compositor(ImageTarget, ctx);
  p.coveredTiles.ForEachMarkedPart(area,
                                   [&](const PixelRect& part) { compositor.CompositeRect(part); });
}

}  // namespace tavik
