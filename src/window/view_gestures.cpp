/*
 * Applies wheel zooms and scrolls to run's view. Each zoom step goes through the display's
 * TryZoom, and the buffers are redrawn once after all the steps.
 */
#include "window/view_gestures.h"

#include <cstdio>

#include "core/rounding.h"

namespace tavik {

int32_t PanAfterZoomAbout(int32_t pan, float at, float oldZoom, float newZoom) {
  // The pointer's offset from the pan scales by newZoom / oldZoom: pan 100 and at 300, from zoom 1
  // to 1.25, give 300 - 200 * 1.25 = 50.
  return ToLong(double(at) - (double(at) - pan) * double(newZoom) / double(oldZoom));
}

namespace {

// One step; false when there is nothing more to do.
bool ZoomStepAbout(Run& run, bool in, float x, float y) {
  const ViewState& view = run.view;
  // A zoom of 0.25 or less, or a NaN one, takes no step out.
  if (!in && !(view.Zoom > 0.25f)) return false;
  const float zoom = static_cast<float>(double(view.Zoom) + (in ? kZoomStep : -kZoomStep));
  const int32_t panX = PanAfterZoomAbout(view.PanX, x, view.Zoom, zoom);
  const int32_t panY = PanAfterZoomAbout(view.PanY, y, view.Zoom, zoom);
  // A refused step ends the run of steps; the steps already taken stay.
  if (!run.display->TryZoom(zoom, panX, panY)) {
    std::fprintf(stderr, "Tavik: zoom %.0f%% refused: the view would need too much memory\n",
                 double(zoom) * 100);
    return false;
  }
  return true;
}

}  // namespace

void ZoomStepsAbout(Run& run, int32_t steps, float x, float y) {
  if (steps == 0) return;
  const bool in = steps > 0;
  bool changed = false;
  for (int32_t i = 0; i < (in ? steps : -steps); ++i) {
    if (!ZoomStepAbout(run, in, x, y)) break;
    changed = true;
  }
  // One redraw for the whole run, and none when the first step already failed.
  if (changed) run.display->displaybuffers();
}

void ScrollView(Run& run, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // The pan moves by window pixels as given, whatever the zoom.
  run.view.PanX += dx;
  run.view.PanY += dy;
  run.display->displaybuffers();
}

}  // namespace tavik
