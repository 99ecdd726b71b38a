#include "view/display.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "core/run_error.h"
#include "gfx/blit.h"

namespace tavik {

namespace {

RunError SurfaceError() { return RunError(errors::SurfaceOutOfMemory, "Out of memory"); }

int32_t ClampInt(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// round() of a view bound, kept within a range that cannot overflow.
int64_t RoundBound(double v) {
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::clamp(RoundHalfEven(v), -4.0e18, 4.0e18));
}

}  // namespace

std::string ZoomCaption(const std::string& windowCaption, float zoom) {
  const double percent = std::floor(static_cast<double>(zoom) * 100);
  return windowCaption + " zoom = " + std::to_string(static_cast<int64_t>(percent));
}

CanvasDisplay::CanvasDisplay(ViewState& view, const CanvasPlanes& planes, CanvasWindow& window,
                 const std::string& windowCaption)
    : view_(view), planes_(planes), window_(window), windowCaption_(windowCaption) {}

void CanvasDisplay::CreateDisplaySurface() {
  const double zw = std::floor(static_cast<double>(planes_.ImageWidth) * view_.Zoom);
  const double zh = std::floor(static_cast<double>(planes_.ImageHeight) * view_.Zoom);
  if (!(zw >= 1 && zh >= 1)) throw SurfaceError();
  const double rowPixels = std::ceil(zw / 4) * 4;
  if (rowPixels * zh * 4 > static_cast<double>(kMaxSurfaceBytes) || rowPixels > 1 << 30 ||
      zh > 1 << 30)
    throw SurfaceError();
  QImage next(static_cast<int>(rowPixels), static_cast<int>(zh), QImage::Format_RGB32);
  if (next.isNull()) throw SurfaceError();
  if (HasSurface() && window_.IsWindowVisible())
    window_.SetCaption(ZoomCaption(windowCaption_, view_.Zoom));
  surface_ = std::move(next);
  zw_ = static_cast<int32_t>(zw);
  zh_ = static_cast<int32_t>(zh);
}

void CanvasDisplay::FreeDisplaySurface() {
  surface_ = QImage();
  zw_ = zh_ = 0;
}

bool CanvasDisplay::TryZoom(float zoom, int32_t panX, int32_t panY) {
  const ViewState before = view_;
  view_.Zoom = zoom;
  view_.PanX = panX;
  view_.PanY = panY;
  try {
    CreateDisplaySurface();
    return true;
  } catch (const RunError&) {
    view_ = before;
    return false;
  }
}

void CanvasDisplay::BlitPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t x1,
                         int32_t y1, int32_t x2, int32_t y2) {
  const float zoom = view_.Zoom;
  if (zoom == 0 || !HasSurface()) return;
  const int32_t w = planes_.ImageWidth, h = planes_.ImageHeight;
  int64_t left = ClampInt(x1, 0, w - 1), top = ClampInt(y1, 0, h - 1);
  int64_t right = ClampInt(int64_t(x2) + 1, 0, w), bottom = ClampInt(int64_t(y2) + 1, 0, h);

  const double cw = window_.ClientWidth(), ch = window_.ClientHeight();
  left = std::max(left, RoundBound((-1.0 - view_.PanX) / zoom));
  top = std::max(top, RoundBound((-1.0 - view_.PanY) / zoom));
  right = std::min(right, RoundBound((cw + 1 - view_.PanX) / zoom));
  bottom = std::min(bottom, RoundBound((ch + 1 - view_.PanY) / zoom));
  if (right <= left || bottom <= top) return;

  t_smoothblit(r.data(), g.data(), b.data(), reinterpret_cast<uint32_t*>(surface_.bits()),
               int32_t(left), int32_t(top), int32_t(right), int32_t(bottom), w + 1, h + 1, zw_,
               zh_, surface_.width(), zoom);
  const auto scaled = [zoom](int64_t v) {
    return static_cast<int32_t>(std::floor(static_cast<double>(v) * zoom));
  };
  window_.ShowSurfaceRect(scaled(left) + view_.PanX, scaled(top) + view_.PanY,
                          scaled(right - left), scaled(bottom - top));
}

void CanvasDisplay::displaybuffers() {
  window_.FillMargins();
  BlitPlanes(planes_.RPlane, planes_.GPlane, planes_.BPlane, 0, 0, planes_.ImageWidth - 1,
             planes_.ImageHeight - 1);
}

}  // namespace tavik
