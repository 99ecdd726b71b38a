#include "app/view_controls.h"

#include <gtest/gtest.h>

#include "app/run_owners.h"
#include "view/fake_canvas_window.h"

namespace tavik {

namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, FitTest,
                         ::testing::Values(FitCase{1000, 500, 500, 500, 0.5f, 0, 125},
                                           FitCase{10, 10, 800, 600, 6, 370, 270},
                                           FitCase{4000, 4000, 400, 300, 0.25f, -300, -350},
                                           FitCase{300, 200, 600, 600, 2, 0, 100}));

TEST(ZoomKeys, StepByAQuarterAndStopZoomingOutAtAQuarter) {
  ViewFixture f(40, 30);
  ZoomStepIn(ViewOwnersOf(f.run));
  EXPECT_EQ(f.run.view.Zoom, 1.25f);
  EXPECT_EQ(f.window.caption, "Tavik zoom = 125");
  f.run.view.Zoom = 0.25f;
  ZoomStepOut(ViewOwnersOf(f.run));
  EXPECT_EQ(f.run.view.Zoom, 0.25f);
  f.run.view.Zoom = 0.3f;  // as Fit can leave it
  ZoomStepOut(ViewOwnersOf(f.run));
  EXPECT_NEAR(f.run.view.Zoom, 0.05f, 1e-6);
}

TEST(ShowAt100, ResetsTheViewAndSizesTheWindowToTheImage) {
  ViewFixture f(40, 30);
  f.run.view = {2.5f, 13, -4, false};
  ShowAt100(ViewOwnersOf(f.run), f.window);
  EXPECT_EQ(f.run.view.Zoom, 1);
  EXPECT_EQ(f.run.view.PanX, 0);
  EXPECT_EQ(f.run.view.PanY, 0);
  EXPECT_EQ(f.window.clientWidth, 40);
  EXPECT_EQ(f.window.clientHeight, 30);
  EXPECT_EQ(f.window.caption, "Tavik zoom = 100");
  f.window.normal = false;
  f.window.clientWidth = 99;
  ShowAt100(ViewOwnersOf(f.run), f.window);
  EXPECT_EQ(f.window.clientWidth, 99) << "a maximised window keeps its size";
}

}  // namespace

}  // namespace tavik
