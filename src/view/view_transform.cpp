#include "view/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/rounding.h"

namespace tavik {

namespace {

struct Turn {
  double cos, sin;
};

// Exact at the quarter turns, so that a view turned by 90 degrees maps
// whole pixels to whole pixels as the straight one does.
Turn TurnOf(float angle) {
  const double degrees = angle;
  const double quarters = degrees / 90;
  if (quarters == std::floor(quarters)) {
    switch ((int64_t(quarters) % 4 + 4) % 4) {
      case 0: return {1, 0};
      case 1: return {0, 1};
      case 2: return {-1, 0};
      default: return {0, -1};
    }
  }
  const double radians = degrees * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

// Rounded, and held within what a pan can be: a view panned to the ends of
// the range turns about a point a little off the centre rather than fail.
int32_t WholePan(double v) {
  return ClampTo(FloorToInt(RoundHalfEven(v)), std::numeric_limits<int32_t>::min(),
                 std::numeric_limits<int32_t>::max());
}

}  // namespace

bool IsStraight(const ViewState& view) { return view.Angle == 0 && !view.Mirror; }

float NormalisedAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double a = std::fmod(degrees, 360);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  if (a == 0) a = 0;  // no -0: straight is straight
  return static_cast<float>(a);
}

ViewTransform::ViewTransform(const ViewState& view) : panX_(view.PanX), panY_(view.PanY) {
  const Turn t = TurnOf(view.Angle);
  const double z = view.Zoom, m = view.Mirror ? -1 : 1;
  // Zoom * R * M, with R = [cos -sin; sin cos] and M = [m 0; 0 1].
  toWindow_[0] = z * t.cos * m;
  toWindow_[1] = -z * t.sin;
  toWindow_[2] = z * t.sin * m;
  toWindow_[3] = z * t.cos;
  // (Zoom R M)^-1 = M R^T / Zoom.
  toImage_[0] = m * t.cos / z;
  toImage_[1] = m * t.sin / z;
  toImage_[2] = -t.sin / z;
  toImage_[3] = t.cos / z;
}

ViewBox ViewTransform::WindowBox(double x0, double y0, double x1, double y1) const {
  const ViewPoint corners[] = {ToWindow(x0, y0), ToWindow(x1, y0), ToWindow(x0, y1),
                               ToWindow(x1, y1)};
  ViewBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const ViewPoint& c : corners) {
    box.left = std::min(box.left, c.x);
    box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x);
    box.bottom = std::max(box.bottom, c.y);
  }
  return box;
}

ViewPoint PanPlacing(const ViewState& view, double imageX, double imageY, double windowX,
                     double windowY) {
  ViewState unmoved = view;
  unmoved.PanX = unmoved.PanY = 0;
  const ViewPoint at = ViewTransform(unmoved).ToWindow(imageX, imageY);
  return {windowX - at.x, windowY - at.y};
}

ViewState TurnedAbout(const ViewState& view, float angle, bool mirror, double x, double y) {
  const ViewPoint kept = ViewTransform(view).ToImage(x, y);
  ViewState turned = view;
  turned.Angle = NormalisedAngle(angle);
  turned.Mirror = mirror;
  const ViewPoint pan = PanPlacing(turned, kept.x, kept.y, x, y);
  turned.PanX = WholePan(pan.x);
  turned.PanY = WholePan(pan.y);
  return turned;
}

ViewState MirroredAbout(const ViewState& view, double x, double y) {
  return TurnedAbout(view, -view.Angle, !view.Mirror, x, y);
}

}  // namespace tavik
