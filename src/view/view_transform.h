#pragma once
// The view's one transform between image points and client (window) points:
// the display draws through it, the pointer reaches image pixels through
// it, and the brush outline and the journal follow it. A window point w
// shows the image point T^-1(w); image point p lies at
//   w = Pan + Zoom * R(Angle) * M * p
// with M the mirror (x to -x) when Mirror is set and R a clockwise turn on
// the screen (y grows downwards). Straight (Angle 0, no Mirror) it is
// Pan + Zoom * p, the plain path the display and the pointer keep.
#include <cstdint>

#include "view/view_state.h"

namespace tavik {

struct ViewPoint {
  double x = 0, y = 0;
  bool operator==(const ViewPoint&) const = default;
};

// A window rectangle: from (left, top) up to (right, bottom), not whole pixels.
struct ViewBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

bool IsStraight(const ViewState& view);

// Degrees into -180 < angle <= 180.
float NormalisedAngle(double degrees);

class ViewTransform {
 public:
  explicit ViewTransform(const ViewState& view);

  ViewPoint ToWindow(double x, double y) const {
    return {panX_ + toWindow_[0] * x + toWindow_[1] * y,
            panY_ + toWindow_[2] * x + toWindow_[3] * y};
  }
  // The display samples image pixels through exactly this expression.
  ViewPoint ToImage(double x, double y) const {
    const double dx = x - panX_, dy = y - panY_;
    return {toImage_[0] * dx + toImage_[1] * dy, toImage_[2] * dx + toImage_[3] * dy};
  }
  // The window box that holds the image rectangle x0..x1, y0..y1.
  ViewBox WindowBox(double x0, double y0, double x1, double y1) const;
  // Image units a step of one window pixel along x, and along y, moves by.
  ViewPoint ImageStepX() const { return {toImage_[0], toImage_[2]}; }
  ViewPoint ImageStepY() const { return {toImage_[1], toImage_[3]}; }
  double PanX() const { return panX_; }
  double PanY() const { return panY_; }

 private:
  double toWindow_[4];  // row-major 2 x 2: Zoom * R * M
  double toImage_[4];   // its inverse
  double panX_, panY_;
};

// The pan, in window pixels not yet rounded, that puts image point
// (imageX, imageY) at window point (windowX, windowY) under the view's
// zoom, angle and mirror.
ViewPoint PanPlacing(const ViewState& view, double imageX, double imageY, double windowX,
                     double windowY);

// The view with that angle and mirror, its pan moved so that the image
// point at window point (x, y) stays there; the pan is whole pixels, so
// within half a pixel (a pan past the 32-bit range is held at its end).
ViewState TurnedAbout(const ViewState& view, float angle, bool mirror, double x, double y);

// The view's mirror switched about the window point (x, y): the picture
// seen flips left-right on the screen, so the angle changes sign.
ViewState MirroredAbout(const ViewState& view, double x, double y);

}  // namespace tavik
