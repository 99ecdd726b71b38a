#include "view/display.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/large_pages.h"
#include "core/rounding.h"
#include "core/run_error.h"
#include "gfx/blit.h"

namespace tavik {

namespace {

RunError SurfaceError() { return RunError(errors::SurfaceOutOfMemory, "Out of memory"); }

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
                             std::string windowCaption)
    : view_(view), planes_(planes), window_(window), windowCaption_(std::move(windowCaption)) {}

void CanvasDisplay::CreateDisplaySurface() {
  const double zw = std::floor(static_cast<double>(planes_.ImageWidth) * view_.Zoom);
  const double zh = std::floor(static_cast<double>(planes_.ImageHeight) * view_.Zoom);
  if (!(zw >= 1 && zh >= 1) || zw > kMaxZoomedSide || zh > kMaxZoomedSide) throw SurfaceError();
  const bool existed = HasSurface();
  GrowSurface(window_.ClientWidth(), window_.ClientHeight());
  if (existed && window_.IsWindowVisible())
    window_.SetCaption(ZoomCaption(windowCaption_, view_.Zoom));
  zw_ = static_cast<int32_t>(zw);
  zh_ = static_cast<int32_t>(zh);
  placed_ = Placement{};  // drawn afresh by the next blit
}

// Keeps a surface that holds the client area already; otherwise makes one
// of the client's size, rows a multiple of 4 pixels. The first full redraw
// writes all of it that is shown.
void CanvasDisplay::GrowSurface(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (HasSurface() && surface_.width() >= width && surface_.height() >= height) return;
  width = std::max(width, SurfaceWidth());
  height = std::max(height, HasSurface() ? surface_.height() : 0);
  const int64_t rowPixels = (int64_t(width) + 3) / 4 * 4;
  if (rowPixels * height * 4 > kMaxSurfaceBytes) throw SurfaceError();
  QImage next(static_cast<int>(rowPixels), height, QImage::Format_RGB32);
  if (next.isNull()) throw SurfaceError();
  AdviseLargePages(next.bits(), size_t(next.sizeInBytes()));
  surface_ = std::move(next);
  placed_ = Placement{};
}

void CanvasDisplay::FreeDisplaySurface() {
  surface_ = QImage();
  zw_ = zh_ = 0;
  placed_ = Placement{};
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

// The client pixels that show the zoomed image.
CanvasDisplay::Placement CanvasDisplay::CurrentPlacement() const {
  // In 64 bits: a far pan plus a deep zoom passes the range of an int.
  const int64_t left = std::max<int64_t>(view_.PanX, 0), top = std::max<int64_t>(view_.PanY, 0);
  const int64_t right = std::min<int64_t>(int64_t(view_.PanX) + zw_, window_.ClientWidth());
  const int64_t bottom = std::min<int64_t>(int64_t(view_.PanY) + zh_, window_.ClientHeight());
  QRect shown;
  if (right > left && bottom > top)
    shown = QRect(int(left), int(top), int(right - left), int(bottom - top));
  return {shown, view_.Zoom, view_.PanX, view_.PanY};
}

bool CanvasDisplay::Reposition() {
  const Placement now = CurrentPlacement();
  if (now == placed_) return true;
  try {
    GrowSurface(now.shown.width(), now.shown.height());
  } catch (const RunError&) {
    placed_ = Placement{};  // shows nothing: the client area is all margin
    return false;
  }
  placed_ = now;
  stale_ = true;
  return true;
}

// The selection's outline when the planes have one of their size.
const uint8_t* CanvasDisplay::Outline() const {
  const Plane& edge = planes_.SelectionEdge;
  const bool fits = edge.width == planes_.ImageWidth && edge.height == planes_.ImageHeight;
  return !edge.Empty() && fits ? edge.Data() : nullptr;
}

// Writes the image rectangle left..right - 1, top..bottom - 1 into the
// shown part of the surface.
void CanvasDisplay::Render(const Plane& r, const Plane& g, const Plane& b, const Plane* alpha,
                           int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const QRect& shown = placed_.shown;
  if (shown.isEmpty()) return;
  const SurfacePart part{reinterpret_cast<uint32_t*>(surface_.bits()),
                         surface_.width(),
                         shown.width(),
                         shown.height(),
                         int64_t(shown.left()) - placed_.panX,
                         int64_t(shown.top()) - placed_.panY,
                         shown.left(),
                         shown.top()};
  BlitZoomedPart(r.Data(), g.Data(), b.Data(), int32_t(left), int32_t(top), int32_t(right),
                 int32_t(bottom), planes_.ImageWidth, planes_.ImageHeight, zw_, zh_, view_.Zoom,
                 part, {alpha ? alpha->Data() : nullptr, Outline()});
}

void CanvasDisplay::BlitPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t x1,
                               int32_t y1, int32_t x2, int32_t y2, const Plane* alpha) {
  const float zoom = view_.Zoom;
  if (zoom == 0 || !HasSurface()) return;
  const int32_t w = planes_.ImageWidth, h = planes_.ImageHeight;
  int64_t left = ClampTo(x1, 0, w - 1), top = ClampTo(y1, 0, h - 1);
  int64_t right = ClampTo(int64_t(x2) + 1, 0, w), bottom = ClampTo(int64_t(y2) + 1, 0, h);

  const double cw = window_.ClientWidth(), ch = window_.ClientHeight();
  left = std::max(left, RoundBound((-1.0 - view_.PanX) / zoom));
  top = std::max(top, RoundBound((-1.0 - view_.PanY) / zoom));
  right = std::min(right, RoundBound((cw + 1 - view_.PanX) / zoom));
  bottom = std::min(bottom, RoundBound((ch + 1 - view_.PanY) / zoom));
  if (right <= left || bottom <= top) return;

  if (!Reposition()) return;  // no surface for this client size: nothing drawn, nothing lost
  // A moved surface is drawn whole, the image's partly seen edge pixels too.
  if (stale_) Render(r, g, b, alpha, 0, 0, w, h);
  else Render(r, g, b, alpha, left, top, right, bottom);
  stale_ = false;
  const auto scaled = [zoom](int64_t v) {
    return static_cast<int32_t>(std::floor(static_cast<double>(v) * zoom));
  };
  window_.ShowSurfaceRect(scaled(left) + view_.PanX, scaled(top) + view_.PanY, scaled(right - left),
                          scaled(bottom - top));
}

// Places the surface first: the margins are what it does not show.
void CanvasDisplay::DisplayBuffers() {
  Reposition();
  window_.FillMargins();
  BlitPlanes(planes_.RPlane, planes_.GPlane, planes_.BPlane, 0, 0, planes_.ImageWidth - 1,
             planes_.ImageHeight - 1, planes_.WorkingAlpha());
}

}  // namespace tavik
