#include "engine/stroke_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/rounding.h"
#include "engine/preview_batch.h"
#include "engine/spline.h"
#include "engine/stamp.h"

namespace tavik {

// Intermediate arithmetic is done in double; a value said to be held as a
// 32-bit float is stored into a float at that point. The parameter walks and
// the stamp positions, radii and spacing depend on exactly those roundings.

namespace {

struct StampLine {
  float x1, y1, x2, y2;  // ends, image coordinates
  float w1, w2;          // stamp radius at each end
};

float AsFloat(double v) { return static_cast<float>(v); }

// Candidates i (0..last) of a line, each one step of `travel` along it.
struct CandidateRange {
  double first, last;  // empty when first > last
};

// The candidates of a line from (x, y) in unit steps (ux, uy) that lie
// within margin (mx, my) of the picture w x h; the others cannot touch it.
CandidateRange NearPicture(double x, double y, double ux, double uy, double last, double w,
                           double h, double mx, double my) {
  double lo = 0, hi = last;
  const auto clip = [&lo, &hi](double start, double step, double from, double to) {
    if (step == 0) {
      if (start < from || start > to) hi = -1;
      return;
    }
    double a = (from - start) / step, b = (to - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, std::floor(a) - 1);
    hi = std::min(hi, std::ceil(b) + 1);
  };
  clip(x, ux, -mx, w + mx);
  clip(y, uy, -my, h + my);
  return {lo, hi};
}

// StampTravel after `count` candidates that lay no stamp but count as if
// they had: it grows by travel and starts again from 0 at the threshold.
// Constant time: whole cycles from 0 are skipped by their length.
float SkipCandidates(double count, float stampTravel, float travel, float threshold) {
  const auto step = [travel, threshold](float t) {
    t = AsFloat(double(t) + travel);
    return t >= threshold ? 0.0f : t;
  };
  constexpr double kMostSteps = 1 << 25;  // a cycle this long never resets
  double done = 0;
  for (; done < count && done < kMostSteps; ++done) {
    stampTravel = step(stampTravel);
    if (stampTravel == 0) break;
  }
  if (done >= count || stampTravel != 0) return stampTravel;
  ++done;
  double cycle = 1;  // steps from 0 back to 0
  for (float t = step(0); t != 0 && cycle < kMostSteps; t = step(t)) ++cycle;
  for (double rest = std::fmod(count - done, cycle); rest > 0; --rest)
    stampTravel = step(stampTravel);
  return stampTravel;
}

// Walks the candidate positions of a line one pixel apart and lays a stamp
// whenever StampTravel reaches the spacing threshold. beforeStamp(x, y, w,
// v, s) runs before each stamp is laid.
template <class BeforeStamp>
void WalkLine(const StampLine& line, StrokeState& stroke, const EngineContext& ctx,
              BeforeStamp&& beforeStamp) {
  const float d = Distance(line.x1, line.y1, line.x2, line.y2);
  // An endless line has no candidates: it would never end, and a travel of
  // NaN would stop stamping for the rest of the run.
  if (!std::isfinite(d)) return;
  float ux = 0, uy = 0;
  if (d != 0) {
    ux = AsFloat((double(line.x2) - line.x1) / d);
    uy = AsFloat((double(line.y2) - line.y1) / d);
  }
  const double n = RoundHalfEven(d);
  const double k = n > 0 ? n : 0.000001;  // a line under half a pixel still visits its start
  const float threshold = AsFloat(double(ctx.tools.StepSetting) / 100 * line.w1);
  const float strength = AsFloat(double(ctx.tools.PressSetting) / 255);
  constexpr float kFullValue = 255;
  const float travel = Distance(0, 0, ux, uy);  // 1, or 0 for a line of length 0
  CanvasPlanes& planes = ctx.planes;
  // Candidates farther from the picture than its own size (and a stamp)
  // are not walked: a far coordinate would take for ever. The radius goes
  // from w1 to w2 along the line; one of 0 or less (or NaN) touches nothing.
  const auto radius = [](float w) { return w > 0 ? double(w) : 0.0; };
  const double reach = std::max(radius(line.w1), radius(line.w2)) + 2;
  const double lastCandidate = std::floor(k);
  const CandidateRange near =
      NearPicture(line.x1, line.y1, ux, uy, lastCandidate, planes.ImageWidth, planes.ImageHeight,
                  planes.ImageWidth + reach, planes.ImageHeight + reach);
  if (near.first > near.last) {
    stroke.StampTravel = SkipCandidates(lastCandidate + 1, stroke.StampTravel, travel, threshold);
    return;
  }
  stroke.StampTravel = SkipCandidates(near.first, stroke.StampTravel, travel, threshold);
  float px = line.x1, py = line.y1;
  if (near.first > 0) {
    px = AsFloat(line.x1 + near.first * ux);
    py = AsFloat(line.y1 + near.first * uy);
  }
  const auto walked = static_cast<int64_t>(near.last - near.first);
  for (int64_t j = 0; j <= walked; ++j) {
    const double f = (near.first + double(j)) / k;
    const float w = AsFloat((1 - f) * line.w1 + f * line.w2);
    stroke.StampTravel = AsFloat(double(stroke.StampTravel) + travel);
    if (stroke.StampTravel >= threshold) {
      stroke.StampTravel = 0;
      beforeStamp(px, py, w, kFullValue, strength);
      ctx.hooks.StampLaid(px, py, w, kFullValue, strength);
      planes.coveredTiles.Mark(AAcpenFootprint(px, py, w, planes.ImageWidth, planes.ImageHeight));
      AAcpen(planes.FXBuffer.Data(), px, py, w, kFullValue, strength, planes.ImageWidth,
             planes.ImageHeight);
    }
    px = AsFloat(double(px) + ux);
    py = AsFloat(double(py) + uy);
  }
  stroke.StampTravel =
      SkipCandidates(lastCandidate - near.last, stroke.StampTravel, travel, threshold);
}

// The parameter step of a piece whose newest point lies d from the last
// drawn position: about one step per pixel, at most ten steps.
float ParameterStep(float d) {
  if (d <= 0) return 1;
  if (d <= 10) return AsFloat(1.0 / d);
  return 0.1f;
}

}  // namespace

void StartStroke(StrokeState& s, const StrokePoint& press, float size) {
  s.StrokePointCount = 0;
  s.StrokeMinX = AsFloat(double(press.x) - size);
  s.StrokeMinY = AsFloat(double(press.y) - size);
  s.StrokeMaxX = AsFloat(double(press.x) + size);
  s.StrokeMaxY = AsFloat(double(press.y) + size);
  s.LastX = press.x;
  s.LastY = press.y;
  s.StrokePoints.at(0) = press;
  s.LastPressure = press.pressure;
}

void GrowStrokeRect(StrokeState& s, float x, float y, float size) {
  const float right = AsFloat(double(x) + size), left = AsFloat(double(x) - size);
  const float bottom = AsFloat(double(y) + size), top = AsFloat(double(y) - size);
  if (right > s.StrokeMaxX) s.StrokeMaxX = right;
  if (left < s.StrokeMinX) s.StrokeMinX = left;
  if (bottom > s.StrokeMaxY) s.StrokeMaxY = bottom;
  if (top < s.StrokeMinY) s.StrokeMinY = top;
}

float Distance(float x1, float y1, float x2, float y2) {
  const double dx = double(x1) - x2, dy = double(y1) - y2;
  return AsFloat(std::sqrt(dx * dx + dy * dy));
}

void AALine(float x1, float y1, float x2, float y2, float w1, float w2, StrokeState& stroke,
            const EngineContext& ctx) {
  WalkLine({x1, y1, x2, y2, w1, w2}, stroke, ctx, [](float, float, float, float, float) {});
}

// The preview's rule: each spline step lays its line's stamps and then
// composites and shows that line's area (RenderSegment with PreviewTarget).
// The preview batch keeps it with one composite per pixel.
void DrawBrush(float x, float y, StrokeState& s, const EngineContext& ctx) {
  const int32_t n = s.StrokePointCount;
  if (n < 3 || size_t(n) >= s.StrokePoints.size()) return;
  const float size = ctx.tools.SizeSetting;
  const float step = ParameterStep(Distance(x, y, s.LastX, s.LastY));
  const StrokePoint& p0 = s.StrokePoints[n - 3];
  const StrokePoint& p1 = s.StrokePoints[n - 2];
  const StrokePoint& p2 = s.StrokePoints[n - 1];
  const StrokePoint& p3 = s.StrokePoints[n];
  PreviewBatch batch(ctx);
  for (float t = 0; t <= 1; t = AsFloat(double(t) + step)) {
    const float cx = t_Catmull(t, p0.x, p1.x, p2.x, p3.x);
    const float cy = t_Catmull(t, p0.y, p1.y, p2.y, p3.y);
    const float cp = t_Catmull(t, p0.pressure, p1.pressure, p2.pressure, p3.pressure);
    GrowStrokeRect(s, cx, cy, size);
    batch.BeginStep(s.LastX, s.LastY, cx, cy);
    const StampLine line{s.LastX,
                         s.LastY,
                         cx,
                         cy,
                         AsFloat(double(size) * s.LastPressure),
                         AsFloat(double(cp) * size)};
    WalkLine(line, s, ctx, [&batch](float px, float py, float w, float v, float strength) {
      batch.BeforeStamp(px, py, w, v, strength);
    });
    s.LastX = cx;
    s.LastY = cy;
    s.LastPressure = cp;
  }
  batch.Flush();
}

void DrawClosingLine(float x, float y, float pressure, StrokeState& s, const EngineContext& ctx) {
  if (x == s.LastX && y == s.LastY) return;
  const float size = ctx.tools.SizeSetting;
  GrowStrokeRect(s, x, y, size);
  PreviewBatch batch(ctx);
  batch.BeginStep(s.LastX, s.LastY, x, y);
  const StampLine line{s.LastX,
                       s.LastY,
                       x,
                       y,
                       AsFloat(double(size) * s.LastPressure),
                       AsFloat(double(pressure) * size)};
  WalkLine(line, s, ctx, [&batch](float px, float py, float w, float v, float strength) {
    batch.BeforeStamp(px, py, w, v, strength);
  });
  s.LastX = x;
  s.LastY = y;
  s.LastPressure = pressure;
  batch.Flush();
}

}  // namespace tavik
