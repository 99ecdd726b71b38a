/*
 * Tests RenderSegment, which composites the coverage inside a segment's bounding box into the
 * preview or working planes and reports the shown rectangle to the fixture's hooks. Paint writes
 * one coverage value and renders a zero-size segment at that pixel. This lets each test trace a
 * single pixel through rounding, opacity, brush profiles, blend modes, white from a negative pen
 * altitude, tiled paper and gel shading. WrittenArea marks the pixels a segment touches, which
 * checks how the box is floored, widened by Size and clipped at the image edges and for infinite
 * or NaN ends.
 */
#include "engine/segment_compositing.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine_fixture.h"
#include "test_images.h"

namespace tavik {

namespace {

constexpr int32_t kWidth = 12, kHeight = 10;

class SegmentCompositingTest : public ::testing::Test {
 protected:
  SegmentCompositingTest() : f(kWidth, kHeight) {}

  // Composites the single pixel (x, y) with the given coverage into the
  // preview and returns its red, green and blue.
  std::array<int, 3> Paint(int32_t x, int32_t y, uint8_t coverage) {
    f.planes.FXBuffer.At(x, y) = coverage;
    // A Size of 0 shrinks the segment's box to the one pixel.
    f.tools.SizeSetting = 0;
    RenderSegment(PreviewTarget, float(x), float(y), float(x), float(y), f.Ctx());
    return Preview(x, y);
  }
  std::array<int, 3> Preview(int32_t x, int32_t y) const {
    return {f.planes.RPreview.At(x, y), f.planes.GPreview.At(x, y), f.planes.BPreview.At(x, y)};
  }
  void FillCoverage(uint8_t c) {
    std::fill(f.planes.FXBuffer.bytes.begin(), f.planes.FXBuffer.bytes.end(), c);
  }

  EngineFixture f;
};

using RGB = std::array<int, 3>;

TEST_F(SegmentCompositingTest, FullCoverageGivesThePaintColorRoundedHalfToEven) {
  f.FillWorking(30, 60, 90);
  f.SetColor(10.4f, 200.5f, 77.5f);
  // Each channel is rounded half to even: 10.4 becomes 10, 200.5 becomes 200 and 77.5 becomes 78.
  EXPECT_EQ(Paint(5, 5, 255), (RGB{10, 200, 78}));
}

TEST_F(SegmentCompositingTest, OpacityScalesTheCoverageWithWholeNumberDivision) {
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  EXPECT_EQ(Paint(2, 2, 1), (RGB{1, 1, 1}));  // a = 1
  f.tools.OpacitySetting = 128;
  f.planes.RPreview.At(3, 3) = 99;  // a = 128 div 255 = 0: nothing is written
  EXPECT_EQ(Paint(3, 3, 1)[0], 99);
  EXPECT_EQ(Paint(4, 4, 255), (RGB{128, 128, 128}));
}

TEST_F(SegmentCompositingTest, DefaultMixIsExactIntegerArithmetic) {
  f.SetColor(255, 0, 255);
  f.FillWorking(0, 255, 0);
  // Coverage 128 gives a = 128. Red is (127 * 0 + 128 * 255) / 255 = 128, and green is (127 * 255
  // + 128 * 0) / 255 = 127.
  EXPECT_EQ(Paint(1, 1, 128), (RGB{128, 127, 128}));
}

TEST_F(SegmentCompositingTest, WaterBrushProfileGivesTheEdgeTheMostPaint) {
  f.tools.BrushProfile = 1;
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  EXPECT_EQ(Paint(1, 1, 255)[0], 82);
  EXPECT_EQ(Paint(2, 2, 55)[0], 250);
  f.tools.BrushProfile = 2;
  EXPECT_EQ(Paint(3, 3, 131)[0], 254);
}

TEST_F(SegmentCompositingTest, WhitePaintInMultiplyChangesNothing) {
  for (const bool eraserEnd : {false, true}) {
    f.tools.BlendMode = 3;
    f.SetColor(eraserEnd ? 0 : 255, eraserEnd ? 10 : 255, 255);
    f.PenAltitude = eraserEnd ? -0.5f : 0;  // a negative altitude paints white
    // The bytes are spread over many values, so a change at any pixel would show.
    for (size_t i = 0; i < f.planes.RPlane.bytes.size(); ++i) {
      f.planes.RPlane.bytes[i] = uint8_t(i * 7);
      f.planes.GPlane.bytes[i] = uint8_t(i * 13);
      f.planes.BPlane.bytes[i] = uint8_t(i * 3);
    }
    FillCoverage(255);
    const CanvasPlanes before = f.planes;
    RenderSegment(ImageTarget, 0, 0, kWidth, kHeight, f.Ctx());
    EXPECT_EQ(f.planes.RPlane.bytes, before.RPlane.bytes);
    EXPECT_EQ(f.planes.GPlane.bytes, before.GPlane.bytes);
    EXPECT_EQ(f.planes.BPlane.bytes, before.BPlane.bytes);
  }
}

TEST_F(SegmentCompositingTest, NegativePenAltitudePaintsWhite) {
  f.FillWorking(0, 0, 0);
  f.SetColor(12, 34, 56);
  f.PenAltitude = -1;
  EXPECT_EQ(Paint(6, 6, 255), (RGB{255, 255, 255}));
}

TEST_F(SegmentCompositingTest, PaperTakesItsShareOfTheCoverageTiled) {
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  f.planes.PaperWidth = 3;
  f.planes.PaperHeight = 2;
  // The texture is 3 by 2, with 255 at (0, 0), 128 at (1, 1) and 0 elsewhere. PaperSetting 255
  // subtracts the full texture value.
  f.planes.PaperTexture = PlaneFromGrid({"#..", "..."});
  f.planes.PaperTexture.At(1, 1) = 128;
  f.tools.PaperSetting = 255;
  f.planes.RPreview.At(0, 0) = 99;
  EXPECT_EQ(Paint(0, 0, 255)[0], 99);  // 255 - 255 = 0: not painted
  f.planes.RPreview.At(6, 4) = 99;
  EXPECT_EQ(Paint(6, 4, 255)[0], 99);  // the same paper pixel, tiled
  EXPECT_EQ(Paint(4, 3, 200)[0], 72);  // paper 128 removes 128
  // Pixel (2, 2) maps to texture (2, 0), which is 0, so all 200 of the coverage remains.
  EXPECT_EQ(Paint(2, 2, 200)[0], 200);
  f.tools.PaperSetting = 128;
  EXPECT_EQ(Paint(3, 0, 200)[0], 72);  // 255 * 128 div 255 = 128
}

TEST_F(SegmentCompositingTest, AnEmptyPaperIsSkipped) {
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  f.tools.PaperSetting = 255;
  f.planes.PaperWidth = 0;
  f.planes.PaperHeight = 4;
  // A zero width skips the paper, even though the height and setting are nonzero.
  EXPECT_EQ(Paint(5, 5, 200)[0], 200);
}

// A coverage rising by 10 a pixel to the right and down: each interior pixel
// sees its lower-right neighbour 40 above its upper-left one.
TEST_F(SegmentCompositingTest, GelShadesByTheDiagonalSlopeAwayFromTheEdges) {
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) f.planes.FXBuffer.At(x, y) = uint8_t(60 + 10 * (x + y));
  f.tools.GelShading = 1;
  struct Case {
    int base, paint, interior;
  };
  // Paint equal to the base makes the mix return the base exactly at any alpha, so only gel moves
  // a pixel. 100 + 40 gives 140, and 250 + 40 = 290 is clamped to 255.
  for (const Case c : {Case{100, 100, 140}, Case{250, 250, 255}}) {
    f.FillWorking(uint8_t(c.base), uint8_t(c.base), uint8_t(c.base));
    f.SetColor(float(c.paint), float(c.paint), float(c.paint));
    RenderSegment(PreviewTarget, 0, 0, kWidth - 1, kHeight - 1, f.Ctx());
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        const bool interior = x > 1 && x < kWidth - 2 && y > 1 && y < kHeight - 2;
        ASSERT_EQ(f.planes.RPreview.At(x, y), interior ? c.interior : c.base) << x << "," << y;
      }
  }
  // Falling coverage darkens, never below 0.
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) f.planes.FXBuffer.At(x, y) = uint8_t(250 - 10 * (x + y));
  f.FillWorking(20, 20, 20);
  f.SetColor(20, 20, 20);
  RenderSegment(PreviewTarget, 0, 0, kWidth - 1, kHeight - 1, f.Ctx());
  // At (4, 4) the slope is -40, so 20 - 40 is clamped to 0. Pixel (1, 4) lies in the border where
  // gel does not apply.
  EXPECT_EQ(f.planes.RPreview.At(4, 4), 0);
  EXPECT_EQ(f.planes.RPreview.At(1, 4), 20);
}

// Rendering the same segment again must leave the preview as it was. A preview pass leaves the
// working planes and coverage it reads from unchanged, so the gel and blend results do not
// compound.
TEST_F(SegmentCompositingTest, CompositingTwiceEqualsOnce) {
  f.tools.BlendMode = 1;
  f.tools.GelShading = 1;
  f.SetColor(120, 30, 200);
  for (size_t i = 0; i < f.planes.FXBuffer.bytes.size(); ++i) {
    f.planes.FXBuffer.bytes[i] = uint8_t(i * 37);
    f.planes.RPlane.bytes[i] = uint8_t(i * 11);
  }
  RenderSegment(PreviewTarget, 2, 2, 8, 7, f.Ctx());
  const CanvasPlanes once = f.planes;
  RenderSegment(PreviewTarget, 2, 2, 8, 7, f.Ctx());
  EXPECT_EQ(f.planes.RPreview.bytes, once.RPreview.bytes);
  EXPECT_EQ(f.planes.GPreview.bytes, once.GPreview.bytes);
}

// Marks with 255 the pixels a call wrote into the preview planes, which
// start at 0 with full coverage and white paint.
Plane WrittenArea(EngineFixture& f, float x1, float y1, float x2, float y2) {
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  std::fill(f.planes.FXBuffer.bytes.begin(), f.planes.FXBuffer.bytes.end(), 255);
  RenderSegment(PreviewTarget, x1, y1, x2, y2, f.Ctx());
  return f.planes.RPreview;
}

TEST_F(SegmentCompositingTest, TheAreaIsTheFlooredBoxWidenedBySize) {
  f.tools.SizeSetting = 1.5f;
  // Columns floor(3.7 - 1.5) = 2 to floor(5.5 + 1.5) = 7, rows 2 to 8.
  const Plane written = WrittenArea(f, 5.5f, 4.2f, 3.7f, 6.9f);
  EXPECT_EQ(CountDifferences(
                written,
                PlaneFromGrid({"............", "............", "..######....", "..######....",
                               "..######....", "..######....", "..######....", "..######....",
                               "..######....", "............"}),
                0, "segment_area"),
            0);
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0], (PixelRect{1, 1, 8, 9}));  // one pixel more at zoom 1
}

TEST_F(SegmentCompositingTest, TheShownRectangleGrowsByOneWindowPixel) {
  struct Case {
    float zoom;
    PixelRect shown;
  };
  // The area is columns 2..7 and rows 2..8; the margin 1 / zoom is rounded
  // with the corners, halves to even.
  for (const Case c : {Case{1, {1, 1, 8, 9}}, Case{0.2f, {-3, -3, 12, 13}}, Case{2, {2, 2, 8, 8}},
                       Case{4, {2, 2, 7, 8}}}) {
    f.hooks.shown.clear();
    // At zoom 2 the margin is 0.5: 2 - 0.5 = 1.5 rounds to 2, and 8 + 0.5 = 8.5 rounds to 8. At
    // zoom 0.2 the margin is 5, giving -3 and 13, which are not clipped.
    f.Zoom = c.zoom;
    f.tools.SizeSetting = 1.5f;
    RenderSegment(PreviewTarget, 5.5f, 4.2f, 3.7f, 6.9f, f.Ctx());
    ASSERT_EQ(f.hooks.shown.size(), 1u);
    EXPECT_EQ(f.hooks.shown[0], c.shown) << "zoom " << c.zoom;
  }
}

TEST_F(SegmentCompositingTest, TheImageTargetWritesTheWorkingPlanesAndShowsNothing) {
  f.FillWorking(0, 0, 0);
  f.SetColor(255, 255, 255);
  FillCoverage(255);
  RenderSegment(ImageTarget, 3, 3, 3, 3, f.Ctx());
  EXPECT_EQ(f.planes.RPlane.At(3, 3), 255);
  EXPECT_EQ(f.planes.RPreview.At(3, 3), 0);
  EXPECT_TRUE(f.hooks.shown.empty());
}

TEST_F(SegmentCompositingTest, LinesAtAndBeyondTheEdgesAreClipped) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float x1, y1, x2, y2;
    int written;
  };
  // Size 2 widens each end by 2 before flooring. A box reaching past the image is cut to it, and a
  // NaN coordinate writes nothing.
  const Case cases[] = {
      {-1, -1, -1, -1, 4},                     // columns and rows -3..1
      {11.5f, 9.5f, 30, 40, 3 * 3},            // columns 9..11 and rows 7..9 of it
      {-1.0e30f, 5, -2.0e30f, 5, 0},           // far to the left
      {5, 3.0e38f, 5, -3.0e38f, kHeight * 5},  // a whole column band
      {-kInf, 4, kInf, 4, kWidth * 5},         // a whole row band
      {kNaN, 4, 5, 4, 0},
      {5, 4, 5, kNaN, 0},
      {-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, kWidth * kHeight},
  };
  f.tools.SizeSetting = 2;
  for (const Case& c : cases) {
    const Plane written = WrittenArea(f, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(std::count(written.bytes.begin(), written.bytes.end(), 255), c.written)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

}  // namespace

}  // namespace tavik
