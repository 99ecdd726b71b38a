#include "app/view_controls.h"

#include <cstdio>

#include "core/rounding.h"

namespace tavik {

namespace {

void ZoomTo(Run& run, float zoom, int32_t panX, int32_t panY) {
  if (!run.display->TryZoom(zoom, panX, panY)) {
    std::fprintf(stderr, "Tavik: zoom %.0f%% refused: the view would need too much memory\n",
                 double(zoom) * 100);
    return;
  }
  run.display->displaybuffers();
}

}  // namespace

void ZoomStepIn(Run& run) {
  ZoomTo(run, static_cast<float>(double(run.view.Zoom) + 0.25), run.view.PanX, run.view.PanY);
}

void ZoomStepOut(Run& run) {
  if (run.view.Zoom > 0.25f)
    ZoomTo(run, static_cast<float>(double(run.view.Zoom) - 0.25), run.view.PanX,
           run.view.PanY);
}

void ShowAt100(Run& run, CanvasWindow& window) {
  if (window.IsNormalState())
    window.SetClientSize(run.planes.ImageWidth, run.planes.ImageHeight);
  ZoomTo(run, 1, 0, 0);
}

void FitToWindow(Run& run, CanvasWindow& window) {
  const double cw = window.ClientWidth(), ch = window.ClientHeight();
  const double w = run.planes.ImageWidth, h = run.planes.ImageHeight;
  const double rx = (cw - w) / w, ry = (ch - h) / h;
  float zoom = static_cast<float>(ry > rx ? rx + 1 : ry + 1);
  if (zoom < 0.25f) zoom = 0.25f;
  if (zoom > 6) zoom = 6;
  ZoomTo(run, zoom, ToLong(cw / 2 - w * zoom / 2), ToLong(ch / 2 - h * zoom / 2));
}

}  // namespace tavik
