#include "palette/tri_picker.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "palette/picture_box.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

const QRect kBox(0, 0, 81, 81);

struct TriangleTest : ::testing::Test {
  QWidget window;
  PictureBox Picker{&window, kBox, false};
  PictureBox Picture2{&window, kBox, true};
};

// A pixel of the triangle shows the same colour whatever was under it; a
// pixel around it shows what was there. The mask must answer for exactly
// the first kind, for every hue.
TEST_F(TriangleTest, MaskCoversExactlyThePixelsTheTriangleShows) {
  DrawTriangleMask(Picker, Picture2);
  for (int32_t hue : {0, 45, 120, 200, 300, 360}) {
    Picker.SetBackColor(0x000000);
    DrawTriangle(hue, Picker);
    const QImage onBlack = Picker.Image();
    Picker.SetBackColor(0xFFFFFF);
    DrawTriangle(hue, Picker);
    int covered = 0;
    for (int y = 0; y < 81; ++y)
      for (int x = 0; x < 81; ++x) {
        const bool shown = onBlack.pixel(x, y) == Picker.Image().pixel(x, y);
        EXPECT_EQ(Picture2.Point(x, y) > 0, shown) << "hue " << hue << " at " << x << "," << y;
        covered += shown;
      }
    EXPECT_GT(covered, 81 * 81 / 3) << "hue " << hue;
  }
}

// The mask is one white (the fill's 254) on black, all three corners white,
// the bottom-left one too: no grey gradient.
TEST_F(TriangleTest, MaskIsTheFilledWhiteOnBlack) {
  DrawTriangleMask(Picker, Picture2);
  const int32_t white = ColorNumber(254, 254, 254);
  int notWhite = 0;
  for (int y = 0; y < 81; ++y)
    for (int x = 0; x < 81; ++x)
      notWhite += Picture2.Point(x, y) != 0 && Picture2.Point(x, y) != white;
  EXPECT_EQ(notWhite, 0);
  EXPECT_EQ(Picture2.Point(0, 80), white);
  EXPECT_EQ(Picture2.Point(0, 0), white);
  EXPECT_EQ(Picture2.Point(80, 0), 0);
  EXPECT_EQ(Picture2.Point(81, 0), -1);
}

// The corners: white at the top left, the pure hue towards the right middle
// and black towards the bottom left.
TEST_F(TriangleTest, CornersShowWhiteTheHueAndBlack) {
  DrawTriangle(240, Picker);
  EXPECT_EQ(Picker.Point(0, 0), ColorNumber(254, 254, 254));
  const QColor hue = ColorFromNumber(Picker.Point(78, 40));
  EXPECT_GT(hue.blue(), 200);
  EXPECT_LT(hue.red(), 30);
  EXPECT_EQ(hue.red(), hue.green());
  const QColor dark = ColorFromNumber(Picker.Point(0, 80));
  EXPECT_LT(dark.red() + dark.green() + dark.blue(), 12);
}

// Without the fill: the same rows, x from 0 to W - |2y - H|, coloured by the
// pixel's own saturation and brightness, so the left edge's middle is a
// half-saturated shade of the hue rather than mid grey.
TEST_F(TriangleTest, PixelByPixelDrawingColorsByItsOwnFormula) {
  Picker.SetBackColor(0x123456);
  DrawTrianglePixelByPixel(0, Picker);
  const QColor middle = ColorFromNumber(Picker.Point(0, 40));
  EXPECT_GT(middle.red(), middle.green() + 40);
  EXPECT_EQ(middle.green(), middle.blue());
  EXPECT_NE(Picker.Point(0, 0), 0x123456);
  EXPECT_EQ(Picker.Point(1, 0), 0x123456);
  EXPECT_NE(Picker.Point(80, 40), 0x123456);
  EXPECT_EQ(Picker.Point(80, 39), 0x123456);
}

}  // namespace

}  // namespace tavik
