#include "app/stroke_capture.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/error_text.h"
#include "core/rounding.h"
#include "engine/segment_compositing.h"
#include "view/view_transform.h"

namespace tavik {

EngineContext StrokeCapture::Context() {
  return EngineContext{owners_.planes,          owners_.tables,    owners_.tools, owners_.color,
                       owners_.pen.PenAltitude, owners_.view.Zoom, hooks_};
}

void StrokeCapture::TakePenPosition(float& x, float& y) const {
  if (owners_.pen.TabletActive && owners_.pen.PenInProximity) {
    x = owners_.pen.PenX;
    y = owners_.pen.PenY;
  }
}

// Image position of a client point: straight, X / Zoom - PanX / Zoom, kept
// as a float; turned or mirrored, through the view's transform.
float StrokeCapture::ImageX(float x, float y) const {
  const ViewState& view = owners_.view;
  if (!IsStraight(view)) return static_cast<float>(ViewTransform(view).ToImage(x, y).x);
  return static_cast<float>(double(x / view.Zoom) - double(view.PanX) / view.Zoom);
}

float StrokeCapture::ImageY(float x, float y) const {
  const ViewState& view = owners_.view;
  if (!IsStraight(view)) return static_cast<float>(ViewTransform(view).ToImage(x, y).y);
  return static_cast<float>(double(y / view.Zoom) - double(view.PanY) / view.Zoom);
}

void StrokeCapture::PickColor(float x, float y) const {
  if (pick_) pick_(x, y);
}

void StrokeCapture::Form_MouseDown(int16_t button, int16_t shift, float x, float y) {
  TakePenPosition(x, y);
  if (owners_.pen.TabletActive && !owners_.pen.PenInProximity) owners_.pen.PenPressure = 1;
  if (button == 0) return;
  CaptureState& c = owners_.capture;
  c.DragStartX = x;
  c.DragStartY = y;
  c.DragStartPanX = static_cast<float>(owners_.view.PanX);
  c.DragStartZoom = owners_.view.Zoom;
  c.DragStartPanY = static_cast<float>(owners_.view.PanY);
  c.DragStartAngle = owners_.view.Angle;
  c.ButtonDown = true;
  c.tip.length = 0;  // a view drag or a pick paints nowhere
  if (IsViewDrag(shift)) return;
  if (owners_.view.PickColorMode) return PickColor(x, y);
  const float px = ImageX(x, y), py = ImageY(x, y);
  StartStroke(owners_.stroke, {px, py, StrokePressure()}, owners_.tools.SizeSetting);
  // The string is as long on the screen at every zoom: the hand shakes there.
  StartTip(c.tip, px, py, StringLength(owners_.feel.stabiliser.Strength) / owners_.view.Zoom);
}

// The pen's pressure through the curve (untouched while it is linear).
float StrokeCapture::StrokePressure() const {
  return CurvedPressure(owners_.feel.pressureCurve, owners_.pen.PenPressure);
}

void StrokeCapture::AddPoint(float px, float py) {
  StrokeState& s = owners_.stroke;
  if (++s.StrokePointCount > kLastStrokePointIndex) s.StrokePointCount = 0;
  s.StrokePoints.at(s.StrokePointCount) = {px, py, StrokePressure()};
}

bool StrokeCapture::NewestPointIs(float px, float py) const {
  const StrokePoint& newest = owners_.stroke.StrokePoints.at(owners_.stroke.StrokePointCount);
  return newest.x == px && newest.y == py;
}

std::optional<std::pair<float, float>> StrokeCapture::StabilisedTip() const {
  if (!owners_.capture.ButtonDown || !Stabilising()) return std::nullopt;
  const StabiliserTip& tip = owners_.capture.tip;
  const ViewState& view = owners_.view;
  if (!IsStraight(view)) {
    const ViewPoint at = ViewTransform(view).ToWindow(tip.x, tip.y);
    return std::pair{float(at.x), float(at.y)};
  }
  return std::pair{tip.x * view.Zoom + float(view.PanX), tip.y * view.Zoom + float(view.PanY)};
}

void StrokeCapture::Form_MouseMove(int16_t button, int16_t shift, float x, float y) {
  TakePenPosition(x, y);
  if (!owners_.capture.ButtonDown) return;
  float px = ImageX(x, y), py = ImageY(x, y);
  GrowStrokeRect(owners_.stroke, px, py, owners_.tools.SizeSetting);
  if (shift == kViewDragShift) return ViewDrag(button, x, y);
  if (shift == kViewTurnShift) {
    if (button == 1) TurnDrag(x, y);
    return;
  }
  if (owners_.view.PickColorMode) {
    if (button != 0) PickColor(x, y);
    return;
  }
  if (Stabilising()) {
    // The tip's points go to the path, and none while the string is slack.
    if (!PullTip(owners_.capture.tip, px, py)) return;
    px = owners_.capture.tip.x;
    py = owners_.capture.tip.y;
  }
  AddPoint(px, py);
  if (button != 0 && owners_.stroke.StrokePointCount >= 3) {
    DrawBrush(px, py, owners_.stroke, Context());
  }
}

// Left button pans, right button zooms about the image's centre; 200 pixels
// of horizontal movement change the zoom by 1.
void StrokeCapture::ViewDrag(int16_t button, float x, float y) {
  const CaptureState& c = owners_.capture;
  ViewState& view = owners_.view;
  if (button == 1) {
    view.PanX = ToLong(x + c.DragStartPanX - c.DragStartX);
    view.PanY = ToLong(y + c.DragStartPanY - c.DragStartY);
  } else if (button == 2) {
    float zoom = (x - c.DragStartX) / 200 + c.DragStartZoom;
    if (zoom < 0.25f) zoom = 0.2f;
    if (zoom > 6) zoom = 6;
    const double grown = double(zoom) - double(c.DragStartZoom);
    int32_t panX = ToLong(c.DragStartPanX - grown * owners_.planes.ImageWidth / 2);
    int32_t panY = ToLong(c.DragStartPanY - grown * owners_.planes.ImageHeight / 2);
    if (!IsStraight(view)) {  // the image's centre stays where it was on the screen
      const double cx = owners_.planes.ImageWidth / 2.0, cy = owners_.planes.ImageHeight / 2.0;
      const ViewPoint centre = ViewTransform(DragStartView()).ToWindow(cx, cy);
      ViewState zoomed = view;
      zoomed.Zoom = zoom;
      const ViewPoint pan = PanPlacing(zoomed, cx, cy, centre.x, centre.y);
      panX = ToLong(pan.x);
      panY = ToLong(pan.y);
    }
    if (!owners_.display->TryZoom(zoom, panX, panY))
      owners_.messages.Note("The zoom is refused: the view would need too much memory. It stays "
                            "as it was.");
  }
  owners_.display->DisplayBuffers();
}

ViewState StrokeCapture::DragStartView() const {
  const CaptureState& c = owners_.capture;
  ViewState start = owners_.view;
  start.Zoom = c.DragStartZoom;
  start.PanX = ToLong(c.DragStartPanX);
  start.PanY = ToLong(c.DragStartPanY);
  start.Angle = c.DragStartAngle;
  return start;
}

// The view turns about the window's centre by the angle the pointer has
// swept about it since the press; the image point at the centre stays.
void StrokeCapture::TurnDrag(float x, float y) {
  const CaptureState& c = owners_.capture;
  const ViewPoint centre = owners_.display->ClientCentre();
  const double from = std::atan2(c.DragStartY - centre.y, c.DragStartX - centre.x);
  const double to = std::atan2(y - centre.y, x - centre.x);
  const ViewState start = DragStartView();
  const double swept = (to - from) * 180 / std::numbers::pi;
  owners_.view =
      TurnedAbout(start, float(double(start.Angle) + swept), start.Mirror, centre.x, centre.y);
  owners_.display->ShowTurnedView();
}

void StrokeCapture::Form_MouseUp(int16_t /*button*/, int16_t shift, float x, float y) {
  TakePenPosition(x, y);
  owners_.capture.ButtonDown = false;
  if (IsViewDrag(shift)) return;
  if (owners_.view.PickColorMode) return PickColor(x, y);
  FinishStroke(ImageX(x, y), ImageY(x, y));
}

// The undo record is taken before the commit, and the coverage is cleared
// only after it: the commit reads it. All three visit only the tiles that
// may hold the stroke's coverage; the commit changes no other pixel.
//
// A stabilised stroke ends where the pen left the paper: the tip's last
// point is joined to it as the release point is to a plain stroke's last
// move (twice, as its own point and as the curve's last control point), and
// a straight line closes what the curve leaves short of it.
void StrokeCapture::FinishStroke(float px, float py) {
  StrokeState& s = owners_.stroke;
  const EngineContext ctx = Context();
  const bool stabilised = Stabilising();
  owners_.capture.tip.length = 0;
  if (stabilised && !NewestPointIs(px, py)) {
    AddPoint(px, py);
    DrawBrush(px, py, s, ctx);
  }
  AddPoint(px, py);
  DrawBrush(px, py, s, ctx);
  if (stabilised) DrawClosingLine(px, py, StrokePressure(), s, ctx);
  GrowStrokeRect(owners_.stroke, px, py, owners_.tools.SizeSetting);
  s.StrokeMinX -= 0.5f;
  s.StrokeMinY -= 0.5f;
  s.StrokeMaxX += 0.5f;
  s.StrokeMaxY += 0.5f;
  try {
    PushUndo(owners_.undo, owners_.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY,
             &owners_.planes.coveredTiles);
  } catch (const RunError& e) {
    // Keeping the stroke matters more than being able to take it back.
    owners_.messages.Tell("This stroke cannot be undone (" + ErrorReportText(e) +
                          "); it is kept on the picture.");
  }
  CommitSegment(s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY, ctx);
  ClearCoveredFXbuffer(owners_.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY);
}

}  // namespace tavik
