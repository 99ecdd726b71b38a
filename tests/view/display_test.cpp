#include "view/display.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/run_error.h"
#include "gfx/blit.h"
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
      for (int32_t x = 0; x < w; ++x) planes.RPlane.At(x, y) = uint8_t(x + y);
  }
  QRgb SurfacePixel(int x, int y) const { return display.Surface().pixel(x, y); }
  void BlitAll() {
    display.BlitPlanes(planes.RPlane, planes.GPlane, planes.BPlane, 0, 0, planes.ImageWidth - 1,
                       planes.ImageHeight - 1);
  }
};

TEST(CanvasDisplay, TheSurfaceHasTheClientsSizeRowsAMultipleOfFourPixels) {
  DisplayFixture f(101, 10);
  f.window.clientWidth = 101;
  f.window.clientHeight = 10;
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
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 125 %");
  f.view.Zoom = 0.29f;  // the float nearest 0.29 is just below it
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 28 %");
  f.window.visible = false;
  f.view.Zoom = 2;
  f.display.CreateDisplaySurface();
  EXPECT_EQ(f.window.caption, kCaption + " zoom = 28 %") << "a hidden window keeps its caption";
}

// The caption may be a temporary or change after the display is made: the
// display keeps what it was given.
TEST(CanvasDisplay, KeepsItsOwnCopyOfTheCaption) {
  ViewState view;
  CanvasPlanes planes;
  planes.ImageWidth = planes.ImageHeight = 20;
  AllocatePlanes(planes);
  FakeCanvasWindow window;
  std::string caption = "first.png - Tavik";
  CanvasDisplay display{view, planes, window, caption};
  caption = "something else, longer than the caption was, so its buffer moves";
  caption.shrink_to_fit();
  display.CreateDisplaySurface();
  view.Zoom = 2;
  display.CreateDisplaySurface();
  EXPECT_EQ(window.caption, "first.png - Tavik zoom = 200 %");
}

TEST(CanvasDisplay, DeepZoomsKeepTheSurfaceOfTheClientArea) {
  DisplayFixture f(4000, 4000);
  f.display.CreateDisplaySurface();
  const qsizetype bytes = f.display.Surface().sizeInBytes();
  for (float zoom : {6.0f, 100.0f, 0.25f}) {
    EXPECT_TRUE(f.display.TryZoom(zoom, -50, -60)) << zoom;
    EXPECT_EQ(f.display.Surface().sizeInBytes(), bytes) << zoom;
  }
}

// Refused: a zoomed side past 2^30 pixels, or a client area whose surface
// passes the memory cap. The view, the surface and the caption stay.
TEST(CanvasDisplay, AZoomWhoseSurfaceCannotBeMadeIsRefusedAndTheViewStays) {
  struct Case {
    float zoom;
    int32_t clientWidth, clientHeight;
  };
  for (const Case c : {Case{300000, 640, 480}, Case{2, 40000, 20000}}) {
    DisplayFixture f(4000, 4000);
    f.display.CreateDisplaySurface();
    f.BlitAll();
    const QRgb before = f.SurfacePixel(5, 5);
    f.window.clientWidth = c.clientWidth;
    f.window.clientHeight = c.clientHeight;
    EXPECT_FALSE(f.display.TryZoom(c.zoom, 7, 8)) << c.zoom;
    EXPECT_EQ(f.view.Zoom, 1);
    EXPECT_EQ(f.view.PanX, 0);
    EXPECT_EQ(f.display.SurfaceWidth(), 640);
    EXPECT_EQ(f.SurfacePixel(5, 5), before);
    EXPECT_EQ(f.window.caption, "Tavik");
  }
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
  f.display.DisplayBuffers();
  EXPECT_EQ(f.window.marginFills, 1);
  EXPECT_EQ(f.window.shown.size(), 1u);
}

// The whole zoomed image rendered as one surface: the reference that the
// client-sized surface must match pixel for pixel where it shows the image.
std::vector<uint32_t> WholeSurface(const CanvasPlanes& p, float zoom, int32_t zw, int32_t zh) {
  std::vector<uint32_t> whole(size_t(zw) * size_t(zh));
  t_smoothblit(p.RPlane.Data(), p.GPlane.Data(), p.BPlane.Data(), whole.data(), 0, 0, p.ImageWidth,
               p.ImageHeight, p.ImageWidth + 1, p.ImageHeight + 1, zw, zh, zw, zoom);
  return whole;
}

int CountMismatches(const DisplayFixture& f, const std::vector<uint32_t>& whole) {
  const QRect shown = f.display.ShownRect();
  int mismatches = 0;
  for (int32_t y = shown.top(); y <= shown.bottom(); ++y)
    for (int32_t x = shown.left(); x <= shown.right(); ++x) {
      const size_t at =
          size_t(y - f.view.PanY) * size_t(f.display.ZoomedWidth()) + size_t(x - f.view.PanX);
      const QRgb have = f.SurfacePixel(x - shown.left(), y - shown.top());
      mismatches += (have | 0xFF000000u) != (whole[at] | 0xFF000000u);
    }
  return mismatches;
}

// A picture of 257 x 131 pixels in a 300 x 200 client area at deep zooms,
// panned to every side: after a full redraw, and after a stroke's small
// rectangle changed, the window shows what a whole zoomed surface showed.
TEST(CanvasDisplay, TheClientSurfaceShowsTheSamePixelsAsAWholeSurface) {
  struct Case {
    float zoom;
    int32_t panX, panY;
  };
  const Case cases[] = {{6, -900, -300}, {5.75f, -1200, 40}, {4.25f, 90, -380}, {3, 0, 0},
                        {1, -100, 20},   {0.2f, 30, 10},     {6, -1242, -586},  {2.5f, -7, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pan " << c.panX << "," << c.panY);
    DisplayFixture f(257, 131);
    for (int32_t y = 0; y < 131; ++y)
      for (int32_t x = 0; x < 257; ++x) {
        f.planes.GPlane.At(x, y) = uint8_t(x * 3 ^ y);
        f.planes.BPlane.At(x, y) = uint8_t(y * 5 + x / 7);
      }
    f.window.clientWidth = 300;
    f.window.clientHeight = 200;
    ASSERT_TRUE(f.display.TryZoom(c.zoom, c.panX, c.panY));
    f.display.DisplayBuffers();
    EXPECT_EQ(CountMismatches(f, WholeSurface(f.planes, c.zoom, f.display.ZoomedWidth(),
                                              f.display.ZoomedHeight())),
              0);
    for (int32_t y = 40; y <= 90; ++y)
      for (int32_t x = 150; x <= 230; ++x) f.planes.RPlane.At(x, y) = uint8_t(255 - x);
    f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 150, 40, 230, 90);
    EXPECT_EQ(CountMismatches(f, WholeSurface(f.planes, c.zoom, f.display.ZoomedWidth(),
                                              f.display.ZoomedHeight())),
              0);
  }
}

// A pan without a full redraw: the next blit draws the whole shown part
// for the new place, so no stale pixel is shown.
TEST(CanvasDisplay, AMovedViewIsDrawnWholeByTheNextBlit) {
  DisplayFixture f(257, 131);
  f.window.clientWidth = 300;
  f.window.clientHeight = 200;
  ASSERT_TRUE(f.display.TryZoom(4, -100, -50));
  f.display.DisplayBuffers();
  f.view.PanX = -160;
  f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 60, 20, 61, 21);
  EXPECT_EQ(CountMismatches(
                f, WholeSurface(f.planes, 4, f.display.ZoomedWidth(), f.display.ZoomedHeight())),
            0);
}

}  // namespace

}  // namespace tavik

namespace tavik {

namespace {

// A picture with alpha shows over the checkerboard, whose squares stay put
// on the screen as the picture pans; opaque pixels show their colour
// exactly, half-transparent ones a mix, and the selection's outline dashes.
TEST(CanvasDisplayAlpha, TransparentPixelsShowACheckerboardFixedOnTheScreen) {
  DisplayFixture f(40, 20);
  AllocateAlpha(f.planes, 0);
  for (int32_t y = 0; y < 20; ++y) f.planes.APlane.At(30, y) = 255;
  for (int32_t y = 0; y < 20; ++y) f.planes.APlane.At(31, y) = 128;
  f.planes.RPlane.At(31, 3) = 255;
  f.planes.GPlane.At(31, 3) = f.planes.BPlane.At(31, 3) = 0;
  f.window.clientWidth = 60;
  f.window.clientHeight = 30;
  f.display.CreateDisplaySurface();
  const auto show = [&](int32_t panX) {
    f.view.PanX = panX;
    f.display.BlitPlanes(f.planes.RPlane, f.planes.GPlane, f.planes.BPlane, 0, 0, 39, 19,
                         f.planes.WorkingAlpha());
  };
  const auto screenPixel = [&](int x, int y) {  // the surface's pixel at client (x, y)
    const QRect shown = f.display.ShownRect();
    return f.SurfacePixel(x - shown.left(), y - shown.top());
  };
  const auto grey = [](int v) { return qRgb(v, v, v); };
  for (int32_t panX : {0, 3}) {
    show(panX);
    for (const auto& [x, y] : {std::pair{3, 3}, std::pair{9, 3}, std::pair{9, 9}, std::pair{17, 2}})
      EXPECT_EQ(screenPixel(x, y), grey(CheckerGrey(x, y)))
          << "pan " << panX << " at " << x << "," << y;
    EXPECT_EQ(screenPixel(30 + panX, 5), f.planes.RPlane.At(30, 5) * 65536u + 0xFF000000u)
        << "opaque: the colour itself";
    // Red at half alpha over the square behind it.
    const int k = CheckerGrey(31 + panX, 3);
    EXPECT_EQ(screenPixel(31 + panX, 3), qRgb((128 * 255 + 127 * k + 127) / 255,
                                              (127 * k + 127) / 255, (127 * k + 127) / 255));
  }
  EXPECT_EQ(CheckerGrey(0, 0), kCheckerLight);
  EXPECT_EQ(CheckerGrey(8, 0), kCheckerDark);
  EXPECT_EQ(CheckerGrey(8, 8), kCheckerLight);

  Plane selection(40, 20, 0);
  for (int32_t y = 5; y < 15; ++y)
    for (int32_t x = 10; x < 20; ++x) selection.At(x, y) = 255;
  SetSelection(f.planes, std::move(selection));
  show(0);
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  // Dashes of four screen pixels along the outline, the top row here.
  for (const auto& [x, color] : {std::pair{10, white}, std::pair{11, black}, std::pair{14, black},
                                 std::pair{15, white}, std::pair{18, white}})
    EXPECT_EQ(screenPixel(x, 5), color) << x;
  EXPECT_EQ(screenPixel(10, 6), black) << "the left side";
  EXPECT_EQ(screenPixel(12, 9), grey(CheckerGrey(12, 9))) << "inside: the picture";
}

}  // namespace

}  // namespace tavik
