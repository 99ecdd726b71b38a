/*
 * Keeps a 32-bit surface sized to the client area, renders the zoomed or turned image into its
 * shown part, and copies changed rectangles to the canvas window. CreateDisplaySurface or TryZoom
 * fixes the zoomed size. Each blit first calls Reposition, which compares the current Placement
 * with the one last drawn. On any change it marks the surface stale, so the next render covers the
 * whole image. Straight views go through Render and BlitZoomedPart, turned or mirrored ones
 * through BlitTurnedPlanes and BlitTurned.
 */
#include "view/display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/large_pages.h"
#include "core/rounding.h"
#include "core/run_error.h"
#include "gfx/blit.h"
#include "view/turned_blit.h"

namespace tavik {

namespace {

RunError SurfaceError() { return RunError(errors::SurfaceOutOfMemory, "Out of memory"); }

// round() of a view bound, kept within a range that cannot overflow.
int64_t RoundBound(double v) {
  // NaN fails v == v and maps to 0, because casting NaN to an integer is undefined.
  if (!(v == v)) return 0;
  // ±4e18 lies well inside int64's range of about 9.2e18, so the cast is always defined.
  return static_cast<int64_t>(std::clamp(RoundHalfEven(v), -4.0e18, 4.0e18));
}

}  // namespace

std::string ZoomCaption(const std::string& windowCaption, float zoom) {
  // Floored, not rounded: a zoom of 0.999 gives 99.9, shown as 99 %.
  const double percent = std::floor(static_cast<double>(zoom) * 100);
  return windowCaption + " zoom = " + std::to_string(static_cast<int64_t>(percent)) + " %";
}

std::string ViewCaption(const std::string& windowCaption, const ViewState& view) {
  std::string caption = ZoomCaption(windowCaption, view.Zoom);
  if (view.Angle != 0) {
    // Rounded to tenths, and %g drops trailing zeros: an angle of 15.04 gives 150.4, rounded to
    // 150 and printed as 15.
    const double tenths = RoundHalfEven(double(view.Angle) * 10);
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, ", rotated %g\u00b0", tenths / 10);
    caption += degrees;
  }
  if (view.Mirror) caption += ", mirrored";
  return caption;
}

CanvasDisplay::CanvasDisplay(ViewState& view, const CanvasPlanes& planes, CanvasWindow& window,
                             std::string windowCaption)
    : view_(view), planes_(planes), window_(window), windowCaption_(std::move(windowCaption)) {}

void CanvasDisplay::CreateDisplaySurface() {
  const double zw = std::floor(static_cast<double>(planes_.ImageWidth) * view_.Zoom);
  const double zh = std::floor(static_cast<double>(planes_.ImageHeight) * view_.Zoom);
  // The negated test also refuses NaN and an image shrunk below one pixel. Both checks, and
  // GrowSurface's own throw, come before the caption or zw_ and zh_ change, so a refusal changes
  // nothing.
  if (!(zw >= 1 && zh >= 1) || zw > kMaxZoomedSide || zh > kMaxZoomedSide) throw SurfaceError();
  const bool existed = HasSurface();
  GrowSurface(window_.ClientWidth(), window_.ClientHeight());
  // Only a surface that existed before gets the zoom caption; the first one leaves the window's
  // own caption.
  if (existed && window_.IsWindowVisible()) window_.SetCaption(ViewCaption(windowCaption_, view_));
  zw_ = static_cast<int32_t>(zw);
  zh_ = static_cast<int32_t>(zh);
  // Even a kept surface must be redrawn for the new zoom, and an empty placement guarantees
  // Reposition sees a change.
  placed_ = Placement{};  // drawn afresh by the next blit
}

// Keeps a surface that holds the client area already; otherwise makes one
// of the client's size, rows a multiple of 4 pixels. The first full redraw
// writes all of it that is shown.
void CanvasDisplay::GrowSurface(int32_t width, int32_t height) {
  // A zero-size or minimised client still gets a 1 x 1 surface.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (HasSurface() && surface_.width() >= width && surface_.height() >= height) return;
  // The surface never shrinks: an 800 x 600 surface asked for 1000 x 500 becomes 1000 x 600.
  width = std::max(width, SurfaceWidth());
  height = std::max(height, HasSurface() ? surface_.height() : 0);
  // Rows are rounded up to whole groups of 4 pixels: a width of 801 gives 804.
  const int64_t rowPixels = (int64_t(width) + 3) / 4 * 4;
  // Checked in 64 bits before allocating: 16384 x 32768 pixels at 4 bytes is exactly 2 GiB, which
  // still passes.
  if (rowPixels * height * 4 > kMaxSurfaceBytes) throw SurfaceError();
  QImage next(static_cast<int>(rowPixels), height, QImage::Format_RGB32);
  // QImage yields a null image when its allocation fails, which counts as out of memory too.
  if (next.isNull()) throw SurfaceError();
  AdviseLargePages(next.bits(), size_t(next.sizeInBytes()));
  surface_ = std::move(next);
  // The new surface holds no drawn pixels, so the next Reposition must place it again.
  placed_ = Placement{};
}

void CanvasDisplay::FreeDisplaySurface() {
  surface_ = QImage();
  zw_ = zh_ = 0;
  placed_ = Placement{};
}

bool CanvasDisplay::TryZoom(float zoom, int32_t panX, int32_t panY) {
  // The whole view is saved, so a refusal restores zoom and pan together.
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

void CanvasDisplay::ShowTurnedView() {
  if (HasSurface() && window_.IsWindowVisible())
    window_.SetCaption(ViewCaption(windowCaption_, view_));
  DisplayBuffers();
}

ViewPoint CanvasDisplay::ClientCentre() const {
  return {window_.ClientWidth() / 2.0, window_.ClientHeight() / 2.0};
}

// The client pixels that show the zoomed image; turned, the whole pixels
// about the turned image.
CanvasDisplay::Placement CanvasDisplay::CurrentPlacement() const {
  // Turned or mirrored: the window box of the whole image, rounded outward to whole pixels and
  // clipped to the client. A box starting at -3.4 starts at 0.
  if (!IsStraight(view_)) {
    const ViewBox box =
        ViewTransform(view_).WindowBox(0, 0, planes_.ImageWidth, planes_.ImageHeight);
    const QRect client(0, 0, window_.ClientWidth(), window_.ClientHeight());
    const int64_t left = std::max<int64_t>(FloorToInt(box.left), 0);
    const int64_t top = std::max<int64_t>(FloorToInt(box.top), 0);
    const int64_t right = std::min<int64_t>(FloorToInt(std::ceil(box.right)), client.width());
    const int64_t bottom = std::min<int64_t>(FloorToInt(std::ceil(box.bottom)), client.height());
    QRect shown;
    if (right > left && bottom > top)
      shown = QRect(int(left), int(top), int(right - left), int(bottom - top));
    return {shown, view_.Zoom, view_.PanX, view_.PanY, view_.Angle, view_.Mirror};
  }
  // In 64 bits: a far pan plus a deep zoom passes the range of an int.
  const int64_t left = std::max<int64_t>(view_.PanX, 0), top = std::max<int64_t>(view_.PanY, 0);
  // With PanX 100, zw_ 2000 and an 800-wide client, left is 100 and right is min(2100, 800) = 800,
  // so 700 columns are shown.
  const int64_t right = std::min<int64_t>(int64_t(view_.PanX) + zw_, window_.ClientWidth());
  const int64_t bottom = std::min<int64_t>(int64_t(view_.PanY) + zh_, window_.ClientHeight());
  QRect shown;
  if (right > left && bottom > top)
    shown = QRect(int(left), int(top), int(right - left), int(bottom - top));
  return {shown, view_.Zoom, view_.PanX, view_.PanY, 0, false};
}

bool CanvasDisplay::Reposition() {
  const Placement now = CurrentPlacement();
  // An unchanged placement means the surface already shows the right pixels, so only the asked
  // rectangle needs rendering.
  if (now == placed_) return true;
  try {
    // The surface needs only the shown part's size: pixel (0, 0) stands for the shown rectangle's
    // top-left client pixel.
    GrowSurface(now.shown.width(), now.shown.height());
  } catch (const RunError&) {
    placed_ = Placement{};  // shows nothing: the client area is all margin
    return false;
  }
  placed_ = now;
  // Makes the next blit render the whole image rather than just the asked rectangle.
  stale_ = true;
  return true;
}

// The selection's outline when the planes have one of their size.
const uint8_t* CanvasDisplay::Outline() const {
  const Plane& edge = planes_.SelectionEdge;
  // An outline of another size would be indexed with the image's width, so it is dropped.
  const bool fits = edge.width == planes_.ImageWidth && edge.height == planes_.ImageHeight;
  return !edge.Empty() && fits ? edge.Data() : nullptr;
}

const Backdrop* ShownBackdropOf(const ViewState& view, const CanvasPlanes& planes) {
  const Backdrop& backdrop = planes.backdrop;
  if (!view.ShowBackdrop || backdrop.Empty()) return nullptr;
  // Any non-empty plane on either side that differs from the image size hides the whole backdrop.
  for (const auto* side : {&backdrop.under, &backdrop.over})
    for (const Plane& plane : *side)
      if (!plane.Empty() &&
          (plane.width != planes.ImageWidth || plane.height != planes.ImageHeight))
        return nullptr;
  return &backdrop;
}

const Backdrop* CanvasDisplay::ShownBackdrop() const { return ShownBackdropOf(view_, planes_); }

// Writes the image rectangle left..right - 1, top..bottom - 1 into the
// shown part of the surface.
void CanvasDisplay::Render(const Plane& r, const Plane& g, const Plane& b, const Plane* alpha,
                           int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const QRect& shown = placed_.shown;
  if (shown.isEmpty()) return;
  // The image offset is the shown corner minus the pan: a shown left of 0 with PanX -50 starts 50
  // zoomed pixels into the image.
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
                 part, {alpha ? alpha->Data() : nullptr, Outline(), ShownBackdrop()});
}

void CanvasDisplay::BlitPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t x1,
                               int32_t y1, int32_t x2, int32_t y2, const Plane* alpha) {
  const float zoom = view_.Zoom;
  // Zoom 0 would divide by zero in the bounds below.
  if (zoom == 0 || !HasSurface()) return;
  const int32_t w = planes_.ImageWidth, h = planes_.ImageHeight;
  // Clamps the inclusive corners to the image as a half-open range: x1 = -5 and x2 = 9 in a
  // 10-wide image give left 0 and right 10.
  int64_t left = ClampTo(x1, 0, w - 1), top = ClampTo(y1, 0, h - 1);
  int64_t right = ClampTo(int64_t(x2) + 1, 0, w), bottom = ClampTo(int64_t(y2) + 1, 0, h);
  if (!IsStraight(view_))
    return BlitTurnedPlanes(r, g, b, int32_t(left), int32_t(top), int32_t(right), int32_t(bottom),
                            alpha);

  const double cw = window_.ClientWidth(), ch = window_.ClientHeight();
  // Keeps only the columns and rows that reach the client, with a pixel to spare on each side.
  // With PanX -200, zoom 2 and a 400-wide client, 99.5 and 300.5 round half-even to columns
  // 100..300.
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
  // Maps image offsets back to client offsets, floored like the zoomed size: left 100 at zoom 2
  // plus PanX -200 is client x 0.
  const auto scaled = [zoom](int64_t v) {
    return static_cast<int32_t>(std::floor(static_cast<double>(v) * zoom));
  };
  window_.ShowSurfaceRect(scaled(left) + view_.PanX, scaled(top) + view_.PanY, scaled(right - left),
                          scaled(bottom - top));
}

void CanvasDisplay::FillShownWithMargin() {
  const QRect& shown = placed_.shown;
  // 192 in each of red, green and blue, with full alpha.
  const uint32_t grey = 0xFF000000u | kMarginGrey * 0x010101u;
  // Only the shown rectangle is filled, from surface row 0, the same area BlitTurned writes into.
  for (int32_t y = 0; y < shown.height(); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(surface_.scanLine(y));
    std::fill(row, row + shown.width(), grey);
  }
}

// The window pixels about the image rectangle, within what is shown; a
// moved surface is drawn whole, its corners outside the picture grey.
void CanvasDisplay::BlitTurnedPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t left,
                                     int32_t top, int32_t right, int32_t bottom,
                                     const Plane* alpha) {
  if (right <= left || bottom <= top) return;
  if (!Reposition()) return;
  const QRect& shown = placed_.shown;
  // Reposition can succeed with nothing shown, for example when the turned image lies wholly
  // outside the client.
  if (shown.isEmpty()) return;
  const ViewTransform transform(view_);
  TurnedSource source{r.Data(),
                      g.Data(),
                      b.Data(),
                      planes_.ImageWidth,
                      left,
                      top,
                      right,
                      bottom,
                      {alpha ? alpha->Data() : nullptr, Outline(), ShownBackdrop()}};
  QRect drawn = shown;
  // Stale: the grey covers the corners the turned picture leaves, and the source widens to the
  // whole image so the full shown rectangle is sampled.
  if (stale_) {
    FillShownWithMargin();
    source.left = source.top = 0;
    source.right = planes_.ImageWidth;
    source.bottom = planes_.ImageHeight;
  } else {
    // Not stale: only the window box of the asked rectangle, rounded outward, is drawn.
    const ViewBox box = transform.WindowBox(left, top, right, bottom);
    const int64_t x0 = FloorToInt(box.left), y0 = FloorToInt(box.top);
    const int64_t x1 = FloorToInt(std::ceil(box.right)), y1 = FloorToInt(std::ceil(box.bottom));
    // Clamping to half the int32 range keeps QRect's width and height arithmetic in range; QRect
    // corners are inclusive, hence x1 - 1.
    drawn &= QRect(QPoint(ClampTo(x0, INT32_MIN / 2, INT32_MAX / 2),
                          ClampTo(y0, INT32_MIN / 2, INT32_MAX / 2)),
                   QPoint(ClampTo(x1 - 1, INT32_MIN / 2, INT32_MAX / 2),
                          ClampTo(y1 - 1, INT32_MIN / 2, INT32_MAX / 2)));
    if (drawn.isEmpty()) return;
  }
  stale_ = false;
  const TurnedTarget target{reinterpret_cast<uint32_t*>(surface_.bits()), surface_.width(),
                            shown.left(), shown.top()};
  // BlitTurned takes half-open bounds, hence right() + 1 and bottom() + 1.
  BlitTurned(source, transform, target, drawn.left(), drawn.top(), drawn.right() + 1,
             drawn.bottom() + 1);
  window_.ShowSurfaceRect(drawn.x(), drawn.y(), drawn.width(), drawn.height());
}

// Places the surface first: the margins are what it does not show.
void CanvasDisplay::DisplayBuffers() {
  // The result is not needed here: BlitPlanes calls Reposition again and draws nothing when it
  // fails.
  Reposition();
  window_.FillMargins();
  // BlitPlanes takes inclusive corners, hence the width and height minus 1.
  BlitPlanes(planes_.RPlane, planes_.GPlane, planes_.BPlane, 0, 0, planes_.ImageWidth - 1,
             planes_.ImageHeight - 1, planes_.WorkingAlpha());
}

}  // namespace tavik
