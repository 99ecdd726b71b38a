/*
 * Checks the plane store: allocating the seven planes at the image size and refusing empty sizes,
 * and row-major indexing. It also covers clearing a clipped, inclusive rectangle of the coverage
 * buffer, whitening the picture, and copying the colour planes to the preview planes. Tests that
 * clear first fill the coverage buffer with 200, so cleared pixels (0) stand out against an
 * expected plane.
 */
#include "engine/canvas_planes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/run_error.h"
#include "test_images.h"

namespace tavik {

namespace {

class PlanesTest : public ::testing::Test {
 protected:
  PlanesTest() {
    planes.ImageWidth = 14;
    planes.ImageHeight = 24;
    AllocatePlanes(planes);
  }
  void CoverAll() { std::fill(planes.FXBuffer.bytes.begin(), planes.FXBuffer.bytes.end(), 200); }
  // Marks the cleared coverage of columns x1..x2 and rows y1..y2 (inclusive)
  // and counts the pixels that differ from it.
  int ClearedOtherThan(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* name) {
    // A rectangle with right < left or bottom < top clears nothing, so the expected plane stays
    // all 200.
    Plane expected(planes.ImageWidth, planes.ImageHeight, 200);
    for (int32_t y = y1; y <= y2; ++y)
      for (int32_t x = x1; x <= x2; ++x) expected.At(x, y) = 0;
    return CountDifferences(planes.FXBuffer, expected, 0, name);
  }
  CanvasPlanes planes;
};

TEST_F(PlanesTest, AllocatesSevenZeroPlanesOfTheImageSize) {
  for (const Plane* p : {&planes.RPlane, &planes.GPlane, &planes.BPlane, &planes.FXBuffer,
                         &planes.RPreview, &planes.GPreview, &planes.BPreview}) {
    EXPECT_EQ(p->width, 14);
    EXPECT_EQ(p->height, 24);
    EXPECT_EQ(std::count(p->bytes.begin(), p->bytes.end(), 0), 14 * 24);
  }
}

TEST_F(PlanesTest, AnEmptySizeIsAnOutOfMemoryError) {
  // Zero and negative sizes are all reported as out of memory instead of being allocated.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 5}}) {
    CanvasPlanes empty;
    empty.ImageWidth = w;
    empty.ImageHeight = h;
    try {
      AllocatePlanes(empty);
      ADD_FAILURE() << w << "x" << h << " was allocated";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::OutOfMemory);
    }
  }
}

TEST_F(PlanesTest, PlanesAreIndexedColumnFirstRowByRow) {
  planes.RPlane.At(3, 2) = 7;
  // Row-major storage: (3, 2) sits at y * width + x = 2 * 14 + 3 = 31.
  EXPECT_EQ(planes.RPlane.bytes[2 * 14 + 3], 7);
  EXPECT_EQ(planes.RPlane.Row(2)[3], 7);
}

TEST_F(PlanesTest, ClearFXbufferOrdersTheCornersAndIncludesBoth) {
  CoverAll();
  // After ordering, the corners 3.7,5.9 and 10.5,20.2 truncate to columns 3..10 and rows 5..20,
  // with both ends included.
  ClearFXbuffer(planes, 10.5f, 20.2f, 3.7f, 5.9f);
  EXPECT_EQ(ClearedOtherThan(3, 5, 10, 20, "clear_fx_ordered"), 0);
}

TEST_F(PlanesTest, ClearFXbufferClipsToTheImage) {
  struct Case {
    float x1, y1, x2, y2;
    int32_t left, top, right, bottom;  // cleared, inclusive; right < left for none
  };
  // The 9.5 start truncates to column 9, and the far corner clips to the last column and row, 13
  // and 23. Corners of plus or minus 1e30 clip to the whole image.
  const Case cases[] = {
      {-50, 3, -10, 8, 0, 3, -1, 8},        // wholly left: nothing
      {9.5f, 20, 100, 400, 9, 20, 13, 23},  // past right and bottom edges
      {-1.0e30f, -1.0e30f, 1.0e30f, 1.0e30f, 0, 0, 13, 23},
      {NAN, 3, 5, 8, 0, 3, 5, 8},  // unordered corners stay, NaN counts as 0
  };
  for (const Case& c : cases) {
    CoverAll();
    ClearFXbuffer(planes, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(ClearedOtherThan(c.left, c.top, c.right, c.bottom, "clear_fx_clipped"), 0)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(PlanesTest, ClearbufferWhitensTheImageAndTheCoverageFollows) {
  planes.RPlane.At(1, 1) = 3;
  planes.GPreview.At(2, 2) = 9;
  CoverAll();
  clearbuffer(planes);
  for (const Plane* p : {&planes.RPlane, &planes.GPlane, &planes.BPlane, &planes.RPreview,
                         &planes.GPreview, &planes.BPreview})
    EXPECT_EQ(std::count(p->bytes.begin(), p->bytes.end(), 255), 14 * 24);
  EXPECT_EQ(std::count(planes.FXBuffer.bytes.begin(), planes.FXBuffer.bytes.end(), 0), 14 * 24);
}

TEST_F(PlanesTest, CopyToPreviewMakesIndependentCopies) {
  planes.RPlane.At(1, 1) = 10;
  planes.GPlane.At(2, 1) = 20;
  planes.BPlane.At(3, 1) = 30;
  CopyToPreview(planes);
  EXPECT_EQ(planes.RPreview.bytes, planes.RPlane.bytes);
  EXPECT_EQ(planes.GPreview.bytes, planes.GPlane.bytes);
  EXPECT_EQ(planes.BPreview.bytes, planes.BPlane.bytes);
  // Writing the copy leaves the source unchanged, so the preview holds bytes of its own.
  planes.RPreview.At(1, 1) = 99;
  EXPECT_EQ(planes.RPlane.At(1, 1), 10);
}

TEST(OrderPairTest, SwapsOnlyWhenTheFirstIsGreater) {
  struct Case {
    float a, b, first, second;
  };
  for (const Case c :
       {Case{3, 1, 1, 3}, Case{1, 3, 1, 3}, Case{2, 2, 2, 2}, Case{-0.5f, -2, -2, -0.5f}}) {
    float a = c.a, b = c.b;
    OrderPair(a, b);
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.second);
  }
  // A NaN first value compares false against b, so the pair is left as it was.
  float a = NAN, b = 1;
  OrderPair(a, b);
  EXPECT_TRUE(std::isnan(a));
  EXPECT_EQ(b, 1);
}

}  // namespace

}  // namespace tavik
