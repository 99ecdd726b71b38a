#include "view/display.h"

#include <gtest/gtest.h>

#include "core/run_error.h"
#include "view/fake_canvas_window.h"

namespace tavik {

namespace {

const std::string kCaption = "Tavik 1.1";

struct DisplayFixture {
  ViewState view;
  CanvasPlanes planes;
  FakeCanvasWindow window;
  CanvasDisplay display{view, planes, window, kCaption};

  DisplayFixture(int32_t w, int32_t h) {
    planes.ImageWidth = w;
    planes.ImageHeight = h;
    AllocatePlanes(planes);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) planes.RPlane.at(x, y) = uint8_t(x + y);
  }
  QRgb SurfacePixel(int x, int y) const { return display.Surface().pixel(x, y); }
  void BlitAll() {
    display.BlitPlanes(planes.RPlane, planes.GPlane, planes.BPlane, 0, 0,
                       planes.ImageWidth - 1, planes.ImageHeight - 1);
  }
};

TEST(CanvasDisplay, SurfaceRowsAreAMultipleOfFourPixels) {
  DisplayFixture f(101, 10);
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.display.SurfaceWidth(), 104);
  EXPECT_EQ(f.display.ZoomedWidth(), 101);
  f.BlitAll();
  EXPECT_EQ(qRed(f.SurfacePixel(100, 9)), 109) << "the last column and row are drawn";
  ASSERT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(f.window.shown[0], (ShownRect{0, 0, 101, 10}));
}

TEST(CanvasDisplay, CaptionShowsTheZoomFromTheSecondSurfaceOn) {
  DisplayFixture f(20, 20);
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, "Tavik") << "the first surface leaves the caption alone";
  f.view.Zoom = 1.25f;
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 125");
  f.view.Zoom = 0.29f;  // the float nearest 0.29 is just below it
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 28");
  f.window.visible = false;
  f.view.Zoom = 2;
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 28") << "a hidden window keeps its caption";
}

TEST(CanvasDisplay, AZoomBeyondTheMemoryCapIsRefusedAndTheViewStays) {
  DisplayFixture f(4000, 4000);
  f.display.CreateDisplaySurface();
  f.BlitAll();
  const QRgb before = f.SurfacePixel(5, 5);
  EXPECT_FALSE(f.display.TryZoom(100, 7, 8));
  EXPECT_EQ(f.view.Zoom, 1);
  EXPECT_EQ(f.view.PanX, 0);
  EXPECT_EQ(f.display.SurfaceWidth(), 4000);
  EXPECT_EQ(f.SurfacePixel(5, 5), before);
  EXPECT_EQ(f.window.caption, "Tavik");
}

TEST(CanvasDisplay, AZoomThatLeavesNoPixelIsRefused) {
  DisplayFixture f(3, 3);
  f.display.CreateDisplaySurface();
  EXPECT_FALSE(f.display.TryZoom(0.2f, 0, 0));
  EXPECT_EQ(f.view.Zoom, 1);
}

TEST(CanvasDisplay, BlitIsClippedToTheVisiblePartOfTheImage) {
  DisplayFixture f(200, 100);
  f.window.clientWidth = 50;
  f.window.clientHeight = 40;
  f.display.CreateDisplaySurface();
  f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 120, 10, 150, 20);
  EXPECT_TRUE(f.window.shown.empty()) << "wholly right of the window";
  f.view.PanX = -100;  // now columns 99 .. 151 can be seen
  f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 120, 10, 150, 20);
  ASSERT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(f.window.shown[0], (ShownRect{20, 10, 31, 11}));
}

TEST(CanvasDisplay, ShownSizeIsTheFloorOfTheScaledDifference) {
  DisplayFixture f(40, 40);
  f.view.Zoom = 1.5f;
  f.display.CreateDisplaySurface();
  f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 1, 1, 3, 4);
  ASSERT_EQ(f.window.shown.size(), 1u);
  // x: floor(1 * 1.5) = 1, width floor(3 * 1.5) = 4 (not floor(6) - floor(1.5) = 5).
  EXPECT_EQ(f.window.shown[0], (ShownRect{1, 1, 4, 6}));
}

TEST(CanvasDisplay, FullRedrawFillsTheMarginsThenTheImage) {
  DisplayFixture f(10, 10);
  f.display.CreateDisplaySurface();
  f.display.displaybuffers();
  EXPECT_EQ(f.window.marginFills, 1);
  EXPECT_EQ(f.window.shown.size(), 1u);
}

}  // namespace

}  // namespace tavik
