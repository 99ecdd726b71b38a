#pragma once
// The display surface: the part of the image scaled by Zoom that the canvas
// window's client area shows, 32 bits a pixel, from which the window is
// drawn. Its size follows the client area, not the zoom. Only the rectangle
// asked for is recomputed and copied; a change of the view (zoom, pan,
// angle, mirror or client size) first renders the whole shown part again.
// A straight view takes the plain zoomed blit; a turned or mirrored one
// samples through the view's transform, the margin grey around the picture.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>

#include "engine/canvas_planes.h"
#include "view/canvas_window.h"
#include "view/view_state.h"
#include "view/view_transform.h"

namespace tavik {

// The largest surface a client area may ask for; a zoom whose surface
// cannot be made is refused.
constexpr int64_t kMaxSurfaceBytes = int64_t(2) << 30;
// The largest zoomed width or height: window positions stay 32-bit.
constexpr double kMaxZoomedSide = double(1 << 30);
// The grey around the picture, in the margins and in the corners a turned
// view leaves.
constexpr uint8_t kMarginGrey = 192;

class CanvasDisplay {
 public:
  // The caption is the window's own, without the zoom; the display keeps a
  // copy of it.
  CanvasDisplay(ViewState& view, const CanvasPlanes& planes, CanvasWindow& window,
                std::string windowCaption);

  // Sets up the surface for the current Zoom: one the client area's size
  // (kept when it is large enough already); after the first, the caption
  // shows the zoom. A surface that cannot be made, passes kMaxSurfaceBytes,
  // or a zoomed image wider or higher than kMaxZoomedSide, raises the
  // out-of-memory error and leaves the surface and the caption as they were.
  void CreateDisplaySurface();
  void FreeDisplaySurface();
  bool HasSurface() const { return !surface_.isNull(); }

  // Shows the image rectangle x1..x2, y1..y2 (both corners included) of the
  // three planes, clipped to what the window can show. With an alpha plane,
  // over a checkerboard fixed in window pixels; mixed with the planes'
  // backdrop when they have one and the view shows it; the selection's
  // outline, if the planes have one, is dashed over them.
  void BlitPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2, const Plane* alpha = nullptr);
  // The full redraw: the margins, then the whole image.
  void DisplayBuffers();

  // Sets Zoom and the pan and makes the surface; when that is refused the
  // view stays as it was and false is returned.
  bool TryZoom(float zoom, int32_t panX, int32_t panY);

  // Shows the view as it is now (after a turn or a mirror): the caption,
  // then the full redraw.
  void ShowTurnedView();
  // The client area's centre, about which the keys turn the view.
  ViewPoint ClientCentre() const;

  const QImage& Surface() const { return surface_; }
  // The client rectangle that the surface shows, from its pixel (0, 0) on.
  QRect ShownRect() const { return placed_.shown; }
  int32_t SurfaceWidth() const { return surface_.isNull() ? 0 : surface_.width(); }
  int32_t ZoomedWidth() const { return zw_; }
  int32_t ZoomedHeight() const { return zh_; }

 private:
  ViewState& view_;
  const CanvasPlanes& planes_;
  CanvasWindow& window_;
  const std::string windowCaption_;
  // Places the surface for the current view, growing it with the client
  // area; a new place leaves it stale until rendered whole again. False,
  // with nothing placed, when no surface can be made for the client area.
  bool Reposition();
  void GrowSurface(int32_t width, int32_t height);
  const uint8_t* Outline() const;
  const Backdrop* ShownBackdrop() const;
  void Render(const Plane& r, const Plane& g, const Plane& b, const Plane* alpha, int64_t left,
              int64_t top, int64_t right, int64_t bottom);
  void BlitTurnedPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t left, int32_t top,
                        int32_t right, int32_t bottom, const Plane* alpha);
  void FillShownWithMargin();

  QImage surface_;
  int32_t zw_ = 0, zh_ = 0;
  struct Placement {
    QRect shown;  // client rectangle of the surface's shown part
    float zoom = 0;
    int32_t panX = 0, panY = 0;
    float angle = 0;
    bool mirror = false;
    bool operator==(const Placement&) const = default;
  };
  Placement CurrentPlacement() const;

  Placement placed_;   // zoom 0: not placed yet
  bool stale_ = true;  // the surface does not show its place yet
};

// The planes' backdrop when the view shows it and it lies under them; else
// null.
const Backdrop* ShownBackdropOf(const ViewState& view, const CanvasPlanes& planes);

// The caption after a zoom change: the window caption, " zoom = " and the
// zoom in whole per cent, floored, and " %".
std::string ZoomCaption(const std::string& windowCaption, float zoom);
// The zoom caption, and after it the view's angle in degrees (", rotated
// 15°") when turned and ", mirrored" when mirrored.
std::string ViewCaption(const std::string& windowCaption, const ViewState& view);

}  // namespace tavik
