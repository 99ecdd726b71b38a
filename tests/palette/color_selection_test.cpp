#include "palette/color_selection.h"

#include <gtest/gtest.h>

#include "palette/form2.h"
#include "widgets/hprop.h"

namespace tavik {

namespace {

// A 4 x 3 image whose pixel (x, y) is (10x + 100y, 50 + x, 60 + y).
void PaintPickImage(CanvasPlanes& p) {
  p.ImageWidth = 4;
  p.ImageHeight = 3;
  AllocatePlanes(p);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      p.RPlane.At(x, y) = uint8_t(10 * x + 100 * y);
      p.GPlane.At(x, y) = uint8_t(50 + x);
      p.BPlane.At(x, y) = uint8_t(60 + y);
    }
}

struct PickCase {
  float X, Y, Zoom;
  int32_t PanX, PanY;
  int pixelX, pixelY;  // -1: off the image, nothing changes
};

class CanvasPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(CanvasPickTest, TakesTheRoundedPixelOrNothing) {
  const PickCase c = GetParam();
  tavik::Run run;
  PaintPickImage(run.planes);
  run.view.Zoom = c.Zoom;
  run.view.PanX = c.PanX;
  run.view.PanY = c.PanY;
  Form2 palette(run, PaletteOwner{});
  palette.Slider("HProp2").SetValue(7);
  palette.CanvasColorPick(c.X, c.Y);
  if (c.pixelX < 0) {
    EXPECT_EQ(run.color.ColorR, 7);
    EXPECT_EQ(run.color.ColorG, 0);
    return;
  }
  EXPECT_EQ(run.color.ColorR, 10 * c.pixelX + 100 * c.pixelY);
  EXPECT_EQ(run.color.ColorG, 50 + c.pixelX);
  EXPECT_EQ(run.color.ColorB, 60 + c.pixelY);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CanvasPickTest,
    ::testing::Values(PickCase{1, 1, 1, 0, 0, 1, 1},
                      PickCase{2.5f, 0.5f, 1, 0, 0, 2, 0},  // ties to even
                      PickCase{1.5f, 1.5f, 1, 0, 0, 2, 2},
                      PickCase{3.49f, 2.49f, 1, 0, 0, 3, 2},  // within the last half pixel
                      PickCase{3.5f, 1, 1, 0, 0, -1, -1},     // rounds past the last column
                      PickCase{1, 2.5f, 1, 0, 0, 1, 2},       // 2.5 rounds to the last row
                      PickCase{1, 2.51f, 1, 0, 0, -1, -1},    // rounds past the last row
                      PickCase{-0.5f, 1, 1, 0, 0, 0, 1},      // a column rounding to 0 is in
                      PickCase{-0.51f, 1, 1, 0, 0, -1, -1},
                      PickCase{1, -0.01f, 1, 0, 0, -1, -1},  // a row is tested unrounded
                      PickCase{7, 5, 2, 2, 1, 2, 2},         // zoomed and panned
                      PickCase{25, 10, 4, 20, 0, 1, 2},      // 1.25 and 2.5 zoomed in
                      PickCase{2, 2, 0.5f, 0, 0, -1, -1}));

// While KeepHue is set, GetHSV keeps ColorH; saturation and value follow.
TEST(GetHSV, KeepsTheHueWhileATrianglePickSetsTheSliders) {
  ColorState color;
  color.ColorR = 0;
  color.ColorG = 255;
  color.ColorB = 0;
  GetHSV(color);
  EXPECT_EQ(color.ColorH, 120);
  color.ColorR = color.ColorG = color.ColorB = 51;
  color.KeepHue = 255;
  GetHSV(color);
  EXPECT_EQ(color.ColorH, 120);
  EXPECT_EQ(color.ColorS, 0);
  EXPECT_EQ(color.ColorV, 51);
}

}  // namespace

}  // namespace tavik
