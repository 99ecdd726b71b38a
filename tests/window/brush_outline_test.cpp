#include "window/brush_outline.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "widgets/send_mouse.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

TEST(BrushOutline, RadiusIsSizeAtTheZoomUnlessTheCrosshairHidesIt) {
  struct Case {
    float size, zoom, radius;
  };
  const Case cases[] = {
      {2, 1, 0},       {8, 1, 0},       // inside the crosshair
      {8.5f, 1, 8.5f}, {32, 1, 32},     // Size in window pixels at 100%
      {2, 6, 12},      {32, 0.5f, 16},  // following the zoom
      {32, 0.25f, 0},                   // 8 pixels: no larger than the crosshair
      {32, 2.5f, 80},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BrushOutlineRadius(c.size, c.zoom), c.radius) << c.size << " at " << c.zoom;
}

// The pixels at the outline's distance from the pointer darker than the
// white picture, those well inside and outside it untouched.
int DarkPixelsAtDistance(const QImage& shown, QPointF at, double distance) {
  int dark = 0;
  for (int degree = 0; degree < 360; degree += 10) {
    const double a = degree * M_PI / 180;
    const QPoint p(int(std::lround(at.x() + distance * std::cos(a))),
                   int(std::lround(at.y() + distance * std::sin(a))));
    if (shown.rect().contains(p) && qGray(shown.pixel(p)) < 200) ++dark;
  }
  return dark;
}

// Drawn on the widget around the pointer, following Size; never in the planes.
TEST(BrushOutline, FollowsThePointerOnTheWidgetNotInThePicture) {
  CanvasRun c(120, 100);
  c.run.tools.SizeSetting = 20;
  const auto before = c.Picture();
  const QPointF at(60, 50);
  Drag(*c.area, at, Qt::NoButton);
  QImage shown = c.area->grab().toImage();
  EXPECT_GT(DarkPixelsAtDistance(shown, at, 20), 20);
  EXPECT_EQ(DarkPixelsAtDistance(shown, at, 10), 0);
  EXPECT_EQ(DarkPixelsAtDistance(shown, at, 30), 0);
  EXPECT_EQ(c.Picture(), before);

  c.run.tools.SizeSetting = 2;  // within the crosshair: no circle at all
  Drag(*c.area, at, Qt::NoButton);
  shown = c.area->grab().toImage();
  EXPECT_EQ(DarkPixelsAtDistance(shown, at, 20), 0);
  EXPECT_EQ(DarkPixelsAtDistance(shown, at, 2), 0);
}

// While a stabilised stroke trails the pointer, the circle sits at the tip
// where paint goes (16 window pixels behind at strength 50); after the
// release it is back at the pointer.
TEST(BrushOutline, SitsAtTheStabilisersTipWhileAStrokeTrails) {
  CanvasRun c(200, 100);
  c.run.tools.SizeSetting = 20;
  c.run.color = {255, 255, 255};  // white paint on white: only the outline shows
  c.run.feel.stabiliser.Strength = 50;
  const QPointF pointer(120, 50), tip(104, 50);
  Press(*c.area, QPointF(40, 50));
  Drag(*c.area, QPointF(80, 50));
  Drag(*c.area, pointer);
  QImage shown = c.area->grab().toImage();
  EXPECT_GT(DarkPixelsAtDistance(shown, tip, 20), 20);
  EXPECT_LT(DarkPixelsAtDistance(shown, pointer, 20), 6) << "where the two circles would cross";
  EXPECT_LT(qGray(shown.pixel(112, 50)), 200) << "the string from the tip to the pointer";
  Release(*c.area, pointer);
  shown = c.area->grab().toImage();
  EXPECT_GT(DarkPixelsAtDistance(shown, pointer, 20), 20);
  EXPECT_GT(qGray(shown.pixel(112, 50)), 200) << "no string after the release";
}

}  // namespace

}  // namespace tavik
