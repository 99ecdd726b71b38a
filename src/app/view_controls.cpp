#include "app/view_controls.h"

#include <cmath>
#include <string>

#include "core/rounding.h"

namespace tavik {

namespace {

// The keyboard's zoom step, which a notch of Ctrl+wheel takes too.
constexpr double kZoomStep = 0.25;

// Sets the zoom and pan; a zoom whose surface cannot be made is refused
// with a note, and false.
bool TryZoomOrSay(Run& run, float zoom, int32_t panX, int32_t panY) {
  if (run.display->TryZoom(zoom, panX, panY)) return true;
  run.messages->Note(
      "Zoom " + std::to_string(std::lround(double(zoom) * 100)) +
      "% is refused: the view would need too much memory. The zoom stays as it was.");
  return false;
}

void ZoomTo(Run& run, float zoom, int32_t panX, int32_t panY) {
  if (TryZoomOrSay(run, zoom, panX, panY)) run.display->DisplayBuffers();
}

// One step about (x, y); false when there is nothing more to do.
bool ZoomStepAbout(Run& run, bool in, float x, float y) {
  const ViewState& view = run.view;
  if (!in && !(view.Zoom > 0.25f)) return false;
  const float zoom = static_cast<float>(double(view.Zoom) + (in ? kZoomStep : -kZoomStep));
  return TryZoomOrSay(run, zoom, PanAfterZoomAbout(view.PanX, x, view.Zoom, zoom),
                      PanAfterZoomAbout(view.PanY, y, view.Zoom, zoom));
}

}  // namespace

void ZoomStepIn(Run& run) {
  ZoomTo(run, static_cast<float>(double(run.view.Zoom) + kZoomStep), run.view.PanX, run.view.PanY);
}

void ZoomStepOut(Run& run) {
  if (run.view.Zoom > 0.25f)
    ZoomTo(run, static_cast<float>(double(run.view.Zoom) - kZoomStep), run.view.PanX,
           run.view.PanY);
}

int32_t PanAfterZoomAbout(int32_t pan, float at, float oldZoom, float newZoom) {
  return ToLong(double(at) - (double(at) - pan) * double(newZoom) / double(oldZoom));
}

void ZoomStepsAbout(Run& run, int32_t steps, float x, float y) {
  const bool in = steps > 0;
  bool changed = false;
  for (int32_t i = 0; i < (in ? steps : -steps); ++i) {
    if (!ZoomStepAbout(run, in, x, y)) break;
    changed = true;
  }
  if (changed) run.display->DisplayBuffers();
}

void ScrollView(Run& run, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  run.view.PanX += dx;
  run.view.PanY += dy;
  run.display->DisplayBuffers();
}

void ShowAt100(Run& run, CanvasWindow& window) {
  if (window.IsNormalState()) window.SetClientSize(run.planes.ImageWidth, run.planes.ImageHeight);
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
