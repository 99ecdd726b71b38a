#include "engine/canvas_planes.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/rounding.h"
#include "core/run_error.h"

namespace tavik {

void AllocatePlanes(CanvasPlanes& p) {
  const int32_t w = p.ImageWidth, h = p.ImageHeight;
  for (Plane* plane : {&p.RPlane, &p.GPlane, &p.BPlane, &p.FXBuffer, &p.RPreview,
                       &p.GPreview, &p.BPreview})
    *plane = Plane(w, h);
}

void CopyToPreview(CanvasPlanes& p) {
  p.RPreview = p.RPlane;
  p.GPreview = p.GPlane;
  p.BPreview = p.BPlane;
}

void clearbuffer(CanvasPlanes& p) {
  std::fill(p.RPlane.bytes.begin(), p.RPlane.bytes.end(), 255);
  std::fill(p.GPlane.bytes.begin(), p.GPlane.bytes.end(), 255);
  std::fill(p.BPlane.bytes.begin(), p.BPlane.bytes.end(), 255);
  std::fill(p.FXBuffer.bytes.begin(), p.FXBuffer.bytes.end(), 0);
  CopyToPreview(p);
}

void OrderPair(float& a, float& b) {
  if (a > b) std::swap(a, b);
}

namespace {
int32_t ClampTo(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}
}  // namespace

void ClearFXbuffer(CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  OrderPair(x1, x2);
  OrderPair(y1, y2);
  const int32_t left = ClampTo(FloorToInt(x1), 0, p.ImageWidth - 1);
  const int32_t top = ClampTo(FloorToInt(y1), 0, p.ImageHeight - 1);
  const int32_t right = ClampTo(FloorToInt(x2 + 1.0f), 0, p.ImageWidth);
  const int32_t bottom = ClampTo(FloorToInt(y2 + 1.0f), 0, p.ImageHeight);
  for (int32_t y = top; y < bottom; ++y)
    std::fill(p.FXBuffer.row(y) + left, p.FXBuffer.row(y) + std::max(left, right), 0);
}

}  // namespace tavik
