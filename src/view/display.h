#pragma once
// The display surface: the whole image scaled by Zoom, 32 bits a pixel, from
// which the canvas window is drawn. Only the rectangle asked for is
// recomputed and copied.
#include <QImage>
#include <cstdint>
#include <string>

#include "engine/canvas_planes.h"
#include "view/canvas_window.h"
#include "view/view_state.h"

namespace tavik {

// The largest surface a zoom may ask for; a zoom step beyond it is refused.
constexpr int64_t kMaxSurfaceBytes = int64_t(2) << 30;

class CanvasDisplay {
 public:
  CanvasDisplay(ViewState& view, const CanvasPlanes& planes, CanvasWindow& window,
          const std::string& windowCaption);

  // Makes a new surface for the current Zoom; an existing one is replaced
  // and the caption shows the zoom. A surface that cannot be made, or would
  // pass kMaxSurfaceBytes, raises the out-of-memory error and leaves the old
  // surface and the caption as they were.
  void CreateDisplaySurface();
  void FreeDisplaySurface();
  bool HasSurface() const { return !surface_.isNull(); }

  // Shows the image rectangle x1..x2, y1..y2 (both corners included) of the
  // three planes, clipped to what the window can show.
  void BlitPlanes(const Plane& r, const Plane& g, const Plane& b, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2);
  // The full redraw: the margins, then the whole image.
  void displaybuffers();

  // Sets Zoom and the pan and makes the surface; when that is refused the
  // view stays as it was and false is returned.
  bool TryZoom(float zoom, int32_t panX, int32_t panY);

  const QImage& Surface() const { return surface_; }
  int32_t SurfaceWidth() const { return surface_.isNull() ? 0 : surface_.width(); }
  int32_t ZoomedWidth() const { return zw_; }
  int32_t ZoomedHeight() const { return zh_; }

 private:
  ViewState& view_;
  const CanvasPlanes& planes_;
  CanvasWindow& window_;
  const std::string& windowCaption_;
  QImage surface_;
  int32_t zw_ = 0, zh_ = 0;
};

// The caption after a zoom change: the window caption, " zoom = " and the
// zoom in whole per cent, floored.
std::string ZoomCaption(const std::string& windowCaption, float zoom);

}  // namespace tavik
