#include "app/view_controls.h"

#include <gtest/gtest.h>

#include "app/run_owners.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

TEST(ViewGestures, ZoomAboutThePointerKeepsThePointUnderIt) {
  struct Case {
    int32_t pan;
    float at, from, to;
    int32_t want;
  };
  const Case cases[] = {
      {0, 0, 1, 1.25f, 0},       // about the picture's corner: the pan stays
      {0, 40, 1, 1.25f, -10},    // picture x 40 stays at window 40
      {10, 50, 1, 2, -30},       // picture x 40 stays at window 50
      {-30, 50, 2, 1.75f, -20},  // and back out
      {0, 7, 1, 1.25f, -2},      // 7 - 8.75 = -1.75, rounded
  };
  for (const Case& c : cases)
    EXPECT_EQ(PanAfterZoomAbout(c.pan, c.at, c.from, c.to), c.want) << c.at << " " << c.to;
}

// Ctrl+wheel: one notch is one keyboard zoom step about the pointer, with
// the caption showing the zoom; wheel and Shift+wheel scroll.
TEST(ViewGestures, TheWheelZoomsAboutThePointerAndScrolls) {
  CanvasRun c;
  c.Wheel(QPointF(40, 20), QPoint(0, 120), Qt::ControlModifier);
  EXPECT_EQ(c.run.view.Zoom, 1.25f);
  EXPECT_EQ(c.run.view.PanX, -10);
  EXPECT_EQ(c.run.view.PanY, -5);
  EXPECT_NE(c.form.Caption().find(" zoom = 125"), std::string::npos) << c.form.Caption();
  c.Wheel(QPointF(40, 20), QPoint(0, -120), Qt::ControlModifier);
  EXPECT_EQ(c.run.view.Zoom, 1.0f);
  EXPECT_EQ(c.run.view.PanX, 0);

  c.Wheel(QPointF(5, 5), QPoint(0, -120));
  EXPECT_EQ(c.run.view.PanY, -48);
  c.Wheel(QPointF(5, 5), QPoint(0, 120), Qt::ShiftModifier);
  EXPECT_EQ(c.run.view.PanX, 48);
  EXPECT_EQ(c.run.view.Zoom, 1.0f);
}

// Zooming out stops where the key stops: no step from 0.25 or below.
TEST(ViewGestures, ZoomingOutStopsAsTheKeyDoes) {
  CanvasRun c;
  ZoomStepsAbout(ViewOwnersOf(c.run), -5, 0, 0);
  EXPECT_EQ(c.run.view.Zoom, 0.25f);
  ZoomStepsAbout(ViewOwnersOf(c.run), -1, 0, 0);
  EXPECT_EQ(c.run.view.Zoom, 0.25f);
}

}  // namespace

}  // namespace tavik
