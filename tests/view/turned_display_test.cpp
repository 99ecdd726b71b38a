// The display of a turned or mirrored view.
#include <gtest/gtest.h>

#include <cmath>

#include "view/display.h"
#include "view/fake_canvas_window.h"
#include "view/view_transform.h"

namespace tavik {

namespace {

// Builds an image of the given size with red x * 11 and green y * 13 per pixel. It sets a 120 by
// 100 window and then makes the display's surface once; each test then sets a view and draws.
struct TurnedFixture {
  ViewState view;
  CanvasPlanes planes;
  FakeCanvasWindow window;
  // Declared after the view, planes and window it is built from, because members are built in
  // declaration order.
  CanvasDisplay display{view, planes, window, "Tavik"};

  TurnedFixture(int32_t w, int32_t h) {
    planes.ImageWidth = w;
    planes.ImageHeight = h;
    AllocatePlanes(planes);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // A distinct colour for each column and row lets a wrong pixel be traced to its image x
        // and y. At 23 by 17, red runs 0..242 and green runs 0..208, so no value wraps.
        planes.RPlane.At(x, y) = uint8_t(x * 11);
        planes.GPlane.At(x, y) = uint8_t(y * 13);
      }
    window.clientWidth = 120;
    window.clientHeight = 100;
    // Called after the client size is set, so the display sees the 120 by 100 window when it makes
    // the surface.
    display.CreateDisplaySurface();
  }
  // The window pixel's colour on the surface, which starts at the shown
  // rectangle's corner.
  QRgb At(int32_t wx, int32_t wy) const {
    const QRect shown = display.ShownRect();
    return display.Surface().pixel(wx - shown.left(), wy - shown.top());
  }
  // Hands all three planes and an inclusive image rectangle to the display.
  void Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    display.BlitPlanes(planes.RPlane, planes.GPlane, planes.BPlane, x1, y1, x2, y2);
  }
};

struct TurnCase {
  float zoom;
  int32_t panX, panY;
  float angle;
  bool mirror;
};

class TurnedDisplayTest : public ::testing::TestWithParam<TurnCase> {};

// Every shown window pixel holds the image pixel under its centre, or the
// margin grey where the centre is off the picture.
TEST_P(TurnedDisplayTest, EachWindowPixelShowsTheImagePixelUnderItsCentre) {
  const TurnCase c = GetParam();
  TurnedFixture f(23, 17);
  // Replaces the default view before the first draw.
  f.view = {c.zoom, c.panX, c.panY, c.angle, c.mirror};
  f.display.DisplayBuffers();
  const QRect shown = f.display.ShownRect();
  ASSERT_FALSE(shown.isEmpty());
  const ViewTransform t(f.view);
  int pictured = 0, mismatches = 0;
  for (int32_t wy = shown.top(); wy <= shown.bottom(); ++wy)
    for (int32_t wx = shown.left(); wx <= shown.right(); ++wx) {
      // Samples at the pixel's centre, so window pixel (40, 20) is judged by the image point under
      // (40.5, 20.5).
      const ViewPoint p = t.ToImage(wx + 0.5, wy + 0.5);
      QRgb want = qRgb(kMarginGrey, kMarginGrey, kMarginGrey);
      // Bounds are half-open: an image point at exactly x = 23 lies off the 23-wide picture and
      // wants the margin grey.
      if (p.x >= 0 && p.x < 23 && p.y >= 0 && p.y < 17) {
        const int32_t ix = int32_t(std::floor(p.x)), iy = int32_t(std::floor(p.y));
        want = qRgb(f.planes.RPlane.At(ix, iy), f.planes.GPlane.At(ix, iy), 0);
        ++pictured;
      }
      // Counts every mismatch but reports only the first four, so one wrong transform does not
      // flood the log.
      if (f.At(wx, wy) != want && ++mismatches < 5)
        ADD_FAILURE() << "window pixel " << wx << "," << wy;
    }
  EXPECT_EQ(mismatches, 0);
  // Each image pixel covers zoom squared window pixels at any angle. At zoom 2.5 that is 23 * 17 *
  // 6.25 = 2443.75 pixels, and a quarter either way allows for pixels cut along slanted edges.
  EXPECT_NEAR(pictured, 23 * 17 * c.zoom * c.zoom, 23 * 17 * c.zoom * c.zoom * 0.25)
      << "the picture's area is kept";
}

INSTANTIATE_TEST_SUITE_P(Views, TurnedDisplayTest,
                         ::testing::Values(TurnCase{1, 40, 20, 30, false},
                                           TurnCase{2, 60, 10, 90, false},
                                           TurnCase{1, 70, 30, 0, true},
                                           TurnCase{2.5f, 60, 50, -137.5f, true},
                                           TurnCase{0.75f, 50, 40, 180, false}));

// A quarter turn at 100 % is the image turned pixel for pixel: no pixel
// lost, none doubled.
TEST(TurnedDisplay, AQuarterTurnAt100IsTheImageTurnedPixelForPixel) {
  TurnedFixture f(23, 17);
  // 17 wide and 23 tall, because the turn swaps the image's width and height.
  f.view = {1, 17, 0, 90, false};  // image (x, y) lies at window (17 - y, x)
  f.display.DisplayBuffers();
  EXPECT_EQ(f.display.ShownRect(), QRect(0, 0, 17, 23));
  // Image row y spans window x 16 - y to 17 - y, so its pixels fill window column 16 - y.
  for (int32_t y = 0; y < 17; ++y)
    for (int32_t x = 0; x < 23; ++x)
      ASSERT_EQ(f.At(16 - y, x), qRgb(x * 11 % 256, y * 13 % 256, 0)) << x << "," << y;
}

// A stroke's blit writes only the window pixels of its image rectangle,
// and asks for the box about them to be shown.
TEST(TurnedDisplay, APartBlitWritesOnlyThePixelsOfItsRectangle) {
  TurnedFixture f(23, 17);
  f.view = {2, 60, 10, 30, true};
  f.display.DisplayBuffers();
  // A deep copy of the full draw, kept to show that every pixel outside the blit is left as it
  // was.
  const QImage before = f.display.Surface().copy();
  // Once every plane is 7, any pixel the blit rewrites becomes (7, 7, 7), while untouched pixels
  // keep their earlier colour.
  for (auto* plane : {&f.planes.RPlane, &f.planes.GPlane, &f.planes.BPlane})
    std::fill(plane->bytes.begin(), plane->bytes.end(), uint8_t(7));
  // Drops the full draw's show request so that only the blit's request is counted below.
  f.window.shown.clear();
  f.Blit(5, 4, 9, 6);  // x 5..9, y 4..6
  const ViewTransform t(f.view);
  const QRect shown = f.display.ShownRect();
  for (int32_t wy = shown.top(); wy <= shown.bottom(); ++wy)
    for (int32_t wx = shown.left(); wx <= shown.right(); ++wx) {
      const ViewPoint p = t.ToImage(wx + 0.5, wy + 0.5);
      // Uses the same half-open test on the pixel centre's image point as the full draw, with the
      // exclusive ends 10 and 7.
      const bool inside = p.x >= 5 && p.x < 10 && p.y >= 4 && p.y < 7;
      const QRgb was = before.pixel(wx - shown.left(), wy - shown.top());
      ASSERT_EQ(f.At(wx, wy), inside ? qRgb(7, 7, 7) : was) << wx << "," << wy;
    }
  ASSERT_EQ(f.window.shown.size(), 1u);
  const ShownRect asked = f.window.shown[0];
  // Uses the exclusive far corner (10, 7) so the box covers the last pixels in full. The request
  // may be larger than the box but must contain it.
  const ViewBox box = t.WindowBox(5, 4, 10, 7);
  EXPECT_LE(asked.x, box.left);
  EXPECT_LE(asked.y, box.top);
  EXPECT_GE(asked.x + asked.w, box.right);
  EXPECT_GE(asked.y + asked.h, box.bottom);
}

TEST(TurnedDisplay, TheCaptionShowsTheAngleAndTheMirror) {
  const struct {
    float angle;
    bool mirror;
    const char* caption;
  } cases[] = {{0, false, "Tavik zoom = 100 %"},
               {15, false, "Tavik zoom = 100 %, rotated 15\u00b0"},
               {-37.5f, true, "Tavik zoom = 100 %, rotated -37.5\u00b0, mirrored"},
               {0, true, "Tavik zoom = 100 %, mirrored"}};
  // The zoom always follows the name, while the angle and the mirror are added only when set;
  // -37.5 keeps its fraction.
  for (const auto& c : cases) {
    ViewState view;
    view.Angle = c.angle;
    view.Mirror = c.mirror;
    EXPECT_EQ(ViewCaption("Tavik", view), c.caption);
  }
}

}  // namespace

}  // namespace tavik
