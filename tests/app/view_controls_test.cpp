/*
 * Runs the view commands (fit, zoom steps, show at 100 %, turns and the mirror) against a fake
 * window. It checks the zoom, pans, angle, window size and caption they leave behind. Each test
 * builds a ViewFixture and passes the run's owners to the command under test. The caption is
 * checked after commands because they write the zoom percentage after its fixed prefix.
 */
#include "app/view_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/run_owners.h"
#include "view/fake_canvas_window.h"
#include "view/view_transform.h"

namespace tavik {

namespace {

// The planes are allocated before the display is built and its surface created, so the display
// starts with image planes of the right size. The caption set here is the prefix the zoom text
// follows.
struct ViewFixture {
  Run run;
  FakeCanvasWindow window;
  ViewFixture(int32_t w, int32_t h) {
    run.planes.ImageWidth = w;
    run.planes.ImageHeight = h;
    AllocatePlanes(run.planes);
    run.WindowCaption = "Tavik";
    run.display = std::make_unique<CanvasDisplay>(run.view, run.planes, window, run.WindowCaption);
    run.display->CreateDisplaySurface();
  }
};

// One fit case: the image and client sizes go in, and the expected zoom and pans come out.
struct FitCase {
  int32_t imageW, imageH, clientW, clientH;
  float zoom;
  int32_t panX, panY;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, CentresTheWholeImageAtTheLimitedZoom) {
  const FitCase c = GetParam();
  ViewFixture f(c.imageW, c.imageH);
  f.window.clientWidth = c.clientW;
  f.window.clientHeight = c.clientH;
  FitToWindow(ViewOwnersOf(f.run), f.window);
  EXPECT_FLOAT_EQ(f.run.view.Zoom, c.zoom);
  EXPECT_EQ(f.run.view.PanX, c.panX);
  EXPECT_EQ(f.run.view.PanY, c.panY);
  EXPECT_EQ(f.window.clientWidth, c.clientW) << "the window keeps its size";
}

// The cases are worked as follows. 1000x500 in 500x500 fits at 0.5, leaving 250 rows, so PanY =
// (500 - 250) / 2 = 125. 10x10 in 800x600 would fit at 60 but stops at 6, so the pans are (800 -
// 60) / 2 = 370 and 270. 4000x4000 in 400x300 stops at 0.25, and the 1000-pixel picture overhangs
// to pans -300 and -350. 300x200 in 600x600 fits at 2 with PanY 100.
INSTANTIATE_TEST_SUITE_P(Cases, FitTest,
                         ::testing::Values(FitCase{1000, 500, 500, 500, 0.5f, 0, 125},
                                           FitCase{10, 10, 800, 600, 6, 370, 270},
                                           FitCase{4000, 4000, 400, 300, 0.25f, -300, -350},
                                           FitCase{300, 200, 600, 600, 2, 0, 100}));

TEST(ZoomKeys, StepByAQuarterAndStopZoomingOutAtAQuarter) {
  ViewFixture f(40, 30);
  // Steps are a quarter of full size, so 1 becomes 1.25, and the caption shows it as a percentage.
  ZoomStepIn(ViewOwnersOf(f.run));
  EXPECT_EQ(f.run.view.Zoom, 1.25f);
  EXPECT_EQ(f.window.caption, "Tavik zoom = 125 %");
  f.run.view.Zoom = 0.25f;
  // At 0.25, stepping out leaves the zoom where it is.
  ZoomStepOut(ViewOwnersOf(f.run));
  EXPECT_EQ(f.run.view.Zoom, 0.25f);
  f.run.view.Zoom = 0.3f;  // as Fit can leave it
  // From 0.3 a whole quarter is still taken, leaving 0.05. The near comparison allows for 0.3 not
  // being exact in float.
  ZoomStepOut(ViewOwnersOf(f.run));
  EXPECT_NEAR(f.run.view.Zoom, 0.05f, 1e-6);
}

TEST(ShowAt100, ResetsTheViewAndSizesTheWindowToTheImage) {
  ViewFixture f(40, 30);
  f.run.view = {2.5f, 13, -4};
  ShowAt100(ViewOwnersOf(f.run), f.window);
  EXPECT_EQ(f.run.view.Zoom, 1);
  EXPECT_EQ(f.run.view.PanX, 0);
  EXPECT_EQ(f.run.view.PanY, 0);
  EXPECT_EQ(f.window.clientWidth, 40);
  EXPECT_EQ(f.window.clientHeight, 30);
  EXPECT_EQ(f.window.caption, "Tavik zoom = 100 %");
  // A window that is not in its normal state keeps its client size.
  f.window.normal = false;
  f.window.clientWidth = 99;
  ShowAt100(ViewOwnersOf(f.run), f.window);
  EXPECT_EQ(f.window.clientWidth, 99) << "a maximised window keeps its size";
}

// A picture larger than the screen: the window as large as the screen
// allows, the picture at 100 % in it from its corner.
TEST(ShowAt100, TheWindowGrowsNoLargerThanTheScreenAllows) {
  ViewFixture f(3000, 2200);
  // This is the largest client area the screen allows.
  f.window.largest = {1580, 825};
  f.run.view = {0.25f, 40, 30};
  ShowAt100(ViewOwnersOf(f.run), f.window);
  EXPECT_EQ(f.window.clientWidth, 1580);
  EXPECT_EQ(f.window.clientHeight, 825);
  EXPECT_EQ(f.run.view.Zoom, 1);
  EXPECT_EQ(f.run.view.PanX, 0);
  EXPECT_EQ(f.run.view.PanY, 0);
  // Fit works from the window actually reached: min(1580 / 3000, 825 / 2200) = 0.375.
  FitToWindow(ViewOwnersOf(f.run), f.window);
  EXPECT_FLOAT_EQ(f.run.view.Zoom, 0.375f) << "Fit fits into the window the screen holds";
}

// --- Turns and the mirror ----------------------------------------------

// The keys' turns go about the window's centre: the image point there
// stays, within the half pixel of a whole-pixel pan on each axis; the
// picture is untouched and no undo step is taken.
TEST(ViewTurns, KeysTurnAndMirrorAboutTheWindowsCentre) {
  ViewFixture f(300, 200);
  f.window.clientWidth = 400;
  f.window.clientHeight = 300;
  f.run.view = {1.5f, -20, 30};
  const CanvasPlanes before = f.run.planes;
  // Each step lists the angle and mirror expected after it. Turns move by kTurnStep, 15 here.
  // Mirroring negates the angle, so 30 becomes -30. Straighten zeroes the angle but keeps the
  // mirror.
  const struct {
    void (*action)(const ViewOwners&);
    float angle;
    bool mirror;
  } steps[] = {
      {[](const ViewOwners& o) { TurnViewBy(o, kTurnStep); }, 15, false},
      {[](const ViewOwners& o) { TurnViewBy(o, kTurnStep); }, 30, false},
      {MirrorView, -30, true},
      {[](const ViewOwners& o) { TurnViewBy(o, -kTurnStep); }, -45, true},
      {StraightenView, 0, true},
      {MirrorView, 0, false},
  };
  for (const auto& step : steps) {
    const ViewPoint kept = ViewTransform(f.run.view).ToImage(200, 150);
    step.action(ViewOwnersOf(f.run));
    EXPECT_EQ(f.run.view.Angle, step.angle);
    EXPECT_EQ(f.run.view.Mirror, step.mirror);
    EXPECT_EQ(f.run.view.Zoom, 1.5f);
    const ViewPoint at = ViewTransform(f.run.view).ToWindow(kept.x, kept.y);
    EXPECT_LE(std::abs(at.x - 200), 0.5) << step.angle;
    EXPECT_LE(std::abs(at.y - 150), 0.5) << step.angle;
  }
  EXPECT_EQ(f.window.caption, "Tavik zoom = 150 %");
  EXPECT_EQ(f.run.undo.Records(), 0u);
  EXPECT_EQ(f.run.planes.RPlane.bytes, before.RPlane.bytes);
}

TEST(ViewTurns, TwelveStepsTurnAllTheWayRound) {
  ViewFixture f(40, 30);
  // Twelve steps of 15 reach 180, and twelve more give 0 rather than 360.
  for (int i = 0; i < 12; ++i) TurnViewBy(ViewOwnersOf(f.run), kTurnStep);
  EXPECT_EQ(f.run.view.Angle, 180);
  for (int i = 0; i < 12; ++i) TurnViewBy(ViewOwnersOf(f.run), kTurnStep);
  EXPECT_EQ(f.run.view.Angle, 0);
  EXPECT_EQ(f.window.caption, "Tavik zoom = 100 %");
}

// Fit on a turned view fits the box about the turned picture, centred.
TEST(ViewTurns, FitFitsTheTurnedPictureCentred) {
  ViewFixture f(400, 100);
  f.window.clientWidth = 300;
  f.window.clientHeight = 500;
  f.run.view.Angle = 90;  // the picture stands 100 wide and 400 high
  FitToWindow(ViewOwnersOf(f.run), f.window);
  // Turned 90 degrees, the picture is 100 x 400, so the zoom is min(300 / 100, 500 / 400) = 1.25.
  // Its 125-pixel width centred in 300 spans 87.5 to 212.5.
  EXPECT_FLOAT_EQ(f.run.view.Zoom, 1.25f);
  const ViewBox box = ViewTransform(f.run.view).WindowBox(0, 0, 400, 100);
  EXPECT_NEAR(box.left, 87.5, 0.5);
  EXPECT_NEAR(box.top, 0, 0.5);
  EXPECT_NEAR(box.right, 212.5, 0.5);
  EXPECT_NEAR(box.bottom, 500, 0.5);
}

}  // namespace

}  // namespace tavik
