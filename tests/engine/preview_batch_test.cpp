#include "engine/preview_batch.h"

#include <gtest/gtest.h>

#include "engine/stamp.h"
#include "engine_fixture.h"
#include "test_images.h"

namespace tavik {

namespace {

// Full coverage everywhere and white paint on black: a composited pixel
// turns 255 in the red preview, so the preview shows what was composited.
class PreviewBatchTest : public ::testing::Test {
 protected:
  PreviewBatchTest() : f(24, 16) {
    f.FillWorking(0, 0, 0);
    f.SetColor(255, 255, 255);
    f.tools.SizeSetting = 1;
    f.Zoom = 1;
  }
  void Cover(uint8_t c) {
    std::fill(f.planes.FXBuffer.bytes.begin(), f.planes.FXBuffer.bytes.end(), c);
  }
  void Stamp(PreviewBatch& batch, float x, float y, float w) {
    batch.BeforeStamp(x, y, w, 255, 1);
    AAcpen(f.planes.FXBuffer.Data(), x, y, w, 255, 1, f.planes.ImageWidth, f.planes.ImageHeight);
  }
  EngineFixture f;
};

TEST_F(PreviewBatchTest, CompositesTheUnionOfTheAreasAndShowsOnce) {
  Cover(255);
  PreviewBatch batch(f.Ctx());
  batch.BeginStep(3, 3, 3, 9);      // columns 2..4, rows 2..10
  batch.BeginStep(3, 9, 12, 9);     // columns 2..13, rows 8..10
  batch.BeginStep(30, 30, 40, 40);  // outside the image: shown, nothing composited
  batch.Flush();
  EXPECT_EQ(
      CountDifferences(
          f.planes.RPreview,
          PlaneFromGrid(
              {"........................", "........................", "..###...................",
               "..###...................", "..###...................", "..###...................",
               "..###...................", "..###...................", "..############..........",
               "..############..........", "..############..........", "........................",
               "........................", "........................", "........................",
               "........................"}),
          0, "batch_union"),
      0);
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0], (PixelRect{1, 1, 42, 42}));
}

TEST_F(PreviewBatchTest, AStampReachingAnEarlierAreaFlushesItFirst) {
  PreviewBatch batch(f.Ctx());
  batch.BeginStep(4, 4, 4, 4);    // columns and rows 3..5
  batch.BeginStep(14, 4, 14, 4);  // columns 13..15
  Stamp(batch, 14.5f, 4.5f, 1);   // within the current area: no flush
  EXPECT_TRUE(f.hooks.shown.empty());
  Stamp(batch, 4.5f, 4.5f, 1);  // changes the first area's coverage
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0], (PixelRect{2, 2, 6, 6}));
  EXPECT_EQ(f.planes.RPreview.At(4, 4), 0);  // composited before that stamp
  batch.Flush();
  ASSERT_EQ(f.hooks.shown.size(), 2u);
  EXPECT_EQ(f.hooks.shown[1], (PixelRect{12, 2, 16, 6}));
  EXPECT_EQ(f.planes.RPreview.At(14, 4), 255);
  EXPECT_EQ(f.planes.RPreview.At(4, 4), 0);  // as step by step: not composited again
}

TEST_F(PreviewBatchTest, AStampThatChangesNothingThereDoesNotFlush) {
  Cover(255);
  PreviewBatch batch(f.Ctx());
  batch.BeginStep(4, 4, 4, 4);
  batch.BeginStep(14, 4, 14, 4);
  Stamp(batch, 4.5f, 4.5f, 1);  // the coverage is full already
  EXPECT_TRUE(f.hooks.shown.empty());
}

TEST_F(PreviewBatchTest, WithTheGelAChangeAlsoReachesTheDiagonalNeighbours) {
  for (int32_t gel : {0, 1}) {
    f.tools.GelShading = gel;
    f.hooks.shown.clear();
    Cover(0);
    PreviewBatch batch(f.Ctx());
    batch.BeginStep(4, 4, 4, 4);     // columns and rows 3..5
    batch.BeginStep(14, 9, 14, 9);   // columns 13..15, rows 8..10
    Stamp(batch, 6.5f, 6.5f, 0.2f);  // raises pixel (6, 6), next to (5, 5)
    EXPECT_EQ(f.hooks.shown.size(), size_t(gel)) << "gel " << gel;
  }
}

TEST_F(PreviewBatchTest, WhenPaintedPixelsCanFallBackToUnpaintedEveryChangeFlushes) {
  f.tools.BrushProfile = 2;  // ink: 255 at coverage 125..130, 254 above
  for (float opacity : {2.0f, 1.0f}) {
    f.tools.OpacitySetting = opacity;
    f.hooks.shown.clear();
    Cover(0);
    PreviewBatch batch(f.Ctx());
    batch.BeginStep(4, 4, 4, 4);     // columns and rows 3..5
    batch.BeginStep(5, 4, 5, 4);     // columns 4..6
    Stamp(batch, 5.5f, 4.5f, 0.2f);  // raises pixel (5, 4), in both areas
    EXPECT_EQ(f.hooks.shown.size(), opacity == 1 ? 1u : 0u) << "opacity " << opacity;
  }
}

}  // namespace

}  // namespace tavik
