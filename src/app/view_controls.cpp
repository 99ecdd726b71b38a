/*
 * Zooms, scrolls, turns and mirrors the canvas view and sets it to 100% or fit. Each zoom goes
 * through the display's TryZoom, which may refuse: a refusal is noted and leaves the view, and
 * only a zoom taken or a scroll redraws. A straight view uses plain pan arithmetic; a turned or
 * mirrored one places the image through its transform.
 */
#include "app/view_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/rounding.h"
#include "view/view_transform.h"

namespace tavik {

namespace {

// The keyboard's zoom step, which a notch of Ctrl+wheel takes too.
constexpr double kZoomStep = 0.25;

// Sets the zoom and pan; a zoom whose surface cannot be made is refused
// with a note, and false.
bool TryZoomOrSay(const ViewOwners& owners, float zoom, int32_t panX, int32_t panY) {
  if (owners.display.TryZoom(zoom, panX, panY)) return true;
  // The note gives the zoom in whole per cent: a zoom of 1.25 reads "Zoom 125%".
  owners.messages.Note(
      "Zoom " + std::to_string(std::lround(double(zoom) * 100)) +
      "% is refused: the view would need too much memory. The zoom stays as it was.");
  return false;
}

void ZoomTo(const ViewOwners& owners, float zoom, int32_t panX, int32_t panY) {
  if (TryZoomOrSay(owners, zoom, panX, panY)) owners.display.DisplayBuffers();
}

// One step about (x, y); false when there is nothing more to do.
bool ZoomStepAbout(const ViewOwners& owners, bool in, float x, float y) {
  const ViewState& view = owners.view;
  // Zooming out stops at 0.25 or less: from 0.5 one step reaches 0.25, the next ends here. A step
  // in is stopped only by TryZoom.
  if (!in && !(view.Zoom > 0.25f)) return false;
  const float zoom = static_cast<float>(double(view.Zoom) + (in ? kZoomStep : -kZoomStep));
  return TryZoomOrSay(owners, zoom, PanAfterZoomAbout(view.PanX, x, view.Zoom, zoom),
                      PanAfterZoomAbout(view.PanY, y, view.Zoom, zoom));
}

}  // namespace

void ZoomStepIn(const ViewOwners& owners) {
  ZoomTo(owners, static_cast<float>(double(owners.view.Zoom) + kZoomStep), owners.view.PanX,
         owners.view.PanY);
}

void ZoomStepOut(const ViewOwners& owners) {
  if (owners.view.Zoom > 0.25f)
    ZoomTo(owners, static_cast<float>(double(owners.view.Zoom) - kZoomStep), owners.view.PanX,
           owners.view.PanY);
}

// Screen = image * zoom + pan, so keeping the image point under `at` fixed gives at - (at - pan) *
// new / old: pan 0, at 100, zoom 1 to 1.25 gives -25.
int32_t PanAfterZoomAbout(int32_t pan, float at, float oldZoom, float newZoom) {
  return ToLong(double(at) - (double(at) - pan) * double(newZoom) / double(oldZoom));
}

void ZoomStepsAbout(const ViewOwners& owners, int32_t steps, float x, float y) {
  const bool in = steps > 0;
  bool changed = false;
  // Zero steps do nothing; the loop ends at the first step refused or at the floor, and one redraw
  // covers all steps taken.
  for (int32_t i = 0; i < (in ? steps : -steps); ++i) {
    if (!ZoomStepAbout(owners, in, x, y)) break;
    changed = true;
  }
  if (changed) owners.display.DisplayBuffers();
}

void ScrollView(const ViewOwners& owners, int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  owners.view.PanX += dx;
  owners.view.PanY += dy;
  owners.display.DisplayBuffers();
}

namespace {

// The window box of the whole image under the view's angle and mirror at
// zoom 1, its top-left corner at (0, 0).
ViewBox TurnedImageBox(const ViewState& view, const CanvasPlanes& planes) {
  // Zoom 1 and no pan leave the box the turned image's own extent; it is moved to (0, 0) so right
  // and bottom are its width and height.
  ViewState unit = view;
  unit.Zoom = 1;
  unit.PanX = unit.PanY = 0;
  ViewBox box = ViewTransform(unit).WindowBox(0, 0, planes.ImageWidth, planes.ImageHeight);
  return {0, 0, box.right - box.left, box.bottom - box.top};
}

// A turned view's pan that puts the image's centre at the window point (x, y).
ViewPoint PanCentring(const ViewState& view, float zoom, const CanvasPlanes& planes, double x,
                      double y) {
  ViewState zoomed = view;
  zoomed.Zoom = zoom;
  return PanPlacing(zoomed, planes.ImageWidth / 2.0, planes.ImageHeight / 2.0, x, y);
}

// The client size asked for, within what the screen holds.
void SetClientSizeOnScreen(CanvasWindow& window, double w, double h) {
  const auto [largestW, largestH] = window.LargestClientSize();
  // Sizes are rounded up, 141.2 to 142, so the image is not cut, then held to the largest client
  // the screen allows.
  window.SetClientSize(ToLong(std::min(std::ceil(w), double(largestW))),
                       ToLong(std::min(std::ceil(h), double(largestH))));
}

// 100% and Fit of a turned view: the box about the turned image stands for
// the image.
void ShowTurnedAt100(const ViewOwners& owners, CanvasWindow& window) {
  const ViewBox box = TurnedImageBox(owners.view, owners.planes);
  // The window is resized only when IsNormalState holds; the image centre then goes to the middle
  // of the box.
  if (window.IsNormalState()) SetClientSizeOnScreen(window, box.right, box.bottom);
  const ViewPoint pan = PanCentring(owners.view, 1, owners.planes, box.right / 2, box.bottom / 2);
  ZoomTo(owners, 1, ToLong(pan.x), ToLong(pan.y));
}

void FitTurnedToWindow(const ViewOwners& owners, CanvasWindow& window) {
  const double cw = window.ClientWidth(), ch = window.ClientHeight();
  const ViewBox box = TurnedImageBox(owners.view, owners.planes);
  // The smaller of the two ratios fits both sides: client 800 by 600 and box 400 by 400 give 1.5,
  // held within 0.25 to 6.
  const float zoom =
      std::clamp(static_cast<float>(std::min(cw / box.right, ch / box.bottom)), 0.25f, 6.0f);
  const ViewPoint pan = PanCentring(owners.view, zoom, owners.planes, cw / 2, ch / 2);
  ZoomTo(owners, zoom, ToLong(pan.x), ToLong(pan.y));
}

void ShowTurn(const ViewOwners& owners, const ViewState& turned) {
  owners.view = turned;
  owners.display.ShowTurnedView();
}

}  // namespace

void MirrorView(const ViewOwners& owners) {
  const ViewPoint centre = owners.display.ClientCentre();
  ShowTurn(owners, MirroredAbout(owners.view, centre.x, centre.y));
}

void TurnViewBy(const ViewOwners& owners, float degrees) {
  const ViewPoint centre = owners.display.ClientCentre();
  const ViewState& view = owners.view;
  ShowTurn(owners,
           TurnedAbout(view, float(double(view.Angle) + degrees), view.Mirror, centre.x, centre.y));
}

void StraightenView(const ViewOwners& owners) {
  const ViewPoint centre = owners.display.ClientCentre();
  ShowTurn(owners, TurnedAbout(owners.view, 0, owners.view.Mirror, centre.x, centre.y));
}

void ShowAt100(const ViewOwners& owners, CanvasWindow& window) {
  if (!IsStraight(owners.view)) return ShowTurnedAt100(owners, window);
  if (window.IsNormalState())
    SetClientSizeOnScreen(window, owners.planes.ImageWidth, owners.planes.ImageHeight);
  // Zoom 1 with pan (0, 0) puts the image's top-left at the client's corner.
  ZoomTo(owners, 1, 0, 0);
}

void FitToWindow(const ViewOwners& owners, CanvasWindow& window) {
  if (!IsStraight(owners.view)) return FitTurnedToWindow(owners, window);
  const double cw = window.ClientWidth(), ch = window.ClientHeight();
  const double w = owners.planes.ImageWidth, h = owners.planes.ImageHeight;
  // rx + 1 is cw / w, so the smaller ratio is taken: client 800 by 600, image 1600 by 800 gives
  // 0.5 and a pan of (0, 100) that centres it.
  const double rx = (cw - w) / w, ry = (ch - h) / h;
  float zoom = static_cast<float>(ry > rx ? rx + 1 : ry + 1);
  if (zoom < 0.25f) zoom = 0.25f;
  if (zoom > 6) zoom = 6;
  ZoomTo(owners, zoom, ToLong(cw / 2 - w * zoom / 2), ToLong(ch / 2 - h * zoom / 2));
}

}  // namespace tavik
