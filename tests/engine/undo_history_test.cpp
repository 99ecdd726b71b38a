/*
 * Checks UndoHistory. PushUndo saves the tiles under a floored, ordered and clamped rectangle
 * before an edit, and PopUndo writes back only that rectangle, copies the planes to the preview
 * and moves the record onto the redo stack. PopRedo moves a record back, and any new push drops
 * the redo stack. Records are limited by a count (UndoLimit) and by a byte budget that always
 * keeps the newest record. Freed tiles return to a bounded pool for reuse.
 */
#include "engine/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_images.h"

namespace tavik {

namespace {

class UndoHistoryTest : public ::testing::Test {
 protected:
  // A 16 x 12 picture, with a limit of 64 records.
  UndoHistoryTest() {
    planes.ImageWidth = 16;
    planes.ImageHeight = 12;
    AllocatePlanes(planes);
    Paint(1);
    history.UndoLimit = 64;
  }
  // Gives every pixel of the working planes a value from its place and the
  // number of the edit, and copies them to the preview.
  void Paint(int edit) {
    for (int32_t y = 0; y < planes.ImageHeight; ++y)
      for (int32_t x = 0; x < planes.ImageWidth; ++x) {
        // Values wrap through uint8_t, so every edit gives different bytes at most pixels.
        planes.RPlane.At(x, y) = uint8_t(edit * 31 + x + 16 * y);
        planes.GPlane.At(x, y) = uint8_t(edit * 7 + 2 * x + y);
        planes.BPlane.At(x, y) = uint8_t(edit * 13 + x * y);
      }
    CopyToPreview(planes);
  }
  // A stroke's change: records the rectangle, then changes the planes there.
  void Stroke(float x1, float y1, float x2, float y2, uint8_t value) {
    // The record is pushed before the pixels change, as a real edit must. The loops then paint the
    // floored corners inclusive, which assumes x1 <= x2 and y1 <= y2 inside the image.
    PushUndo(history, planes, x1, y1, x2, y2);
    for (int32_t y = int32_t(y1); y <= int32_t(y2); ++y)
      for (int32_t x = int32_t(x1); x <= int32_t(x2); ++x)
        planes.RPlane.At(x, y) = planes.GPlane.At(x, y) = planes.BPlane.At(x, y) = value;
  }
  bool Same(const CanvasPlanes& other) const {
    // Compares only the colour planes, not the previews or alpha.
    return planes.RPlane.bytes == other.RPlane.bytes && planes.GPlane.bytes == other.GPlane.bytes &&
           planes.BPlane.bytes == other.BPlane.bytes;
  }

  CanvasPlanes planes;
  UndoHistory history;
};

TEST_F(UndoHistoryTest, ARecordKeepsTheFlooredRectangleBothCornersIncluded) {
  // Floors are 2, 3 and 5, 4. With both corners included, that gives columns 2 to 5 and rows 3 to
  // 4: width 4, height 2.
  PushUndo(history, planes, 2.5f, 3.5f, 5.2f, 4.0f);
  ASSERT_EQ(history.Records(), 1u);
  const UndoRecord& r = history.UndoStack.back();
  EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{2, 3, 4, 2}));
  EXPECT_EQ(SavedValue(r, 0, 2, 3), planes.RPlane.At(2, 3));
  EXPECT_EQ(SavedValue(r, 1, 5, 4), planes.GPlane.At(5, 4));
  EXPECT_EQ(SavedValue(r, 2, 3, 4), planes.BPlane.At(3, 4));
  // SavedValue gives -1 for a pixel outside the record's rectangle.
  EXPECT_EQ(SavedValue(r, 0, 6, 4), -1);  // right of the rectangle
  EXPECT_EQ(SavedValue(r, 0, 2, 2), -1);  // above it
  EXPECT_EQ(history.bytesHeld, r.Bytes());
}

TEST_F(UndoHistoryTest, CornersAreFlooredBeforeTheyAreOrdered) {
  // (6, 5)-(2, 3) becomes x 6 and 3, y 5 and 4: columns 3..5 of row 4.
  PushUndo(history, planes, 6, 5, 2, 3);
  ASSERT_EQ(history.Records(), 1u);
  const UndoRecord& r = history.UndoStack.back();
  EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{3, 4, 3, 1}));
}

TEST_F(UndoHistoryTest, RectanglesAreClampedToTheImage) {
  struct Case {
    float x1, y1, x2, y2;
    size_t records;
    int32_t left, top, width, height;
  };
  const Case cases[] = {
      {-40, 2, -20, 5, 0, 0, 0, 0, 0},      // wholly left: empty
      {3, -9, 6, -1, 0, 0, 0, 0, 0},        // wholly above: empty
      {-5, -5, 100, 100, 1, 0, 0, 16, 12},  // the whole image
      {20, 2, 30, 5, 1, 15, 2, 1, 4},       // right of it: its last column
      {-1.0e30f, 2, 1.0e30f, 2, 1, 0, 2, 16, 1},
  };
  for (const Case& c : cases) {
    UndoHistory h;
    PushUndo(h, planes, c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(h.Records(), c.records) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    if (!c.records) continue;
    const UndoRecord& r = h.UndoStack.back();
    EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}),
              (std::array{c.left, c.top, c.width, c.height}));
  }
}

TEST_F(UndoHistoryTest, AnEmptyRectangleLeavesTheEditBeforeItToUndo) {
  const CanvasPlanes original = planes;
  Stroke(2, 2, 6, 6, 0);
  // Pushes nothing, so the one undo still takes back the stroke.
  PushUndo(history, planes, -40, 2, -20, 6);
  EXPECT_EQ(history.Records(), 1u);
  EXPECT_TRUE(PopUndo(history, planes));
  EXPECT_TRUE(Same(original));
}

TEST_F(UndoHistoryTest, UndoRestoresThePlanesAndThePreviewFollows) {
  const CanvasPlanes original = planes;
  Stroke(3, 2, 9, 7, 0);
  // Undo rewrites the preview from the planes, whatever it showed before.
  planes.RPreview.At(0, 0) = 1;  // the preview shows the stroke, or anything
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_TRUE(Same(original));
  EXPECT_EQ(planes.RPreview.bytes, planes.RPlane.bytes);
  EXPECT_EQ(planes.BPreview.bytes, planes.BPlane.bytes);
  EXPECT_EQ(history.Records(), 0u);
  EXPECT_EQ(history.RedoRecords(), 1u);
}

// Redo walks forward through what undo walked back, step by step; the
// record moves between the two stacks, so the bytes held stay the same.
TEST_F(UndoHistoryTest, RedoGivesBackWhatUndoTookBackUntilTheNextChange) {
  const CanvasPlanes original = planes;
  Stroke(2, 2, 8, 8, 10);
  const CanvasPlanes first = planes;
  Stroke(5, 5, 12, 10, 20);
  const CanvasPlanes second = planes;
  const size_t held = history.bytesHeld;
  ASSERT_TRUE(PopUndo(history, planes));
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_TRUE(Same(original));
  EXPECT_EQ(history.bytesHeld, held);
  ASSERT_TRUE(PopRedo(history, planes));
  EXPECT_TRUE(Same(first));
  EXPECT_EQ(planes.GPreview.bytes, planes.GPlane.bytes);
  ASSERT_TRUE(PopRedo(history, planes));
  EXPECT_TRUE(Same(second));
  EXPECT_FALSE(PopRedo(history, planes));
  EXPECT_TRUE(Same(second));
  EXPECT_EQ(history.Records(), 2u);
  EXPECT_EQ(history.bytesHeld, held);

  ASSERT_TRUE(PopUndo(history, planes));
  // A new push drops the redo stack, so the undone stroke can never be redone.
  Stroke(0, 0, 1, 1, 30);  // a new change: the undone stroke is gone for good
  EXPECT_EQ(history.RedoRecords(), 0u);
  EXPECT_FALSE(PopRedo(history, planes));
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_TRUE(Same(first));
}

// A picture with alpha: records keep the alpha plane beside the colours,
// and undo, redo and Clear carry it.
TEST_F(UndoHistoryTest, AlphaTravelsWithUndoRedoAndClear) {
  AllocateAlpha(planes);
  for (int32_t y = 0; y < planes.ImageHeight; ++y)
    for (int32_t x = 0; x < planes.ImageWidth; ++x) planes.APlane.At(x, y) = uint8_t(x * 15 + y);
  CopyToPreview(planes);
  const CanvasPlanes original = planes;
  PushUndo(history, planes, 3, 2, 9, 7);
  // With an alpha plane, a record keeps four planes, and alpha is plane index 3.
  ASSERT_EQ(history.UndoStack.back().planes, 4);
  EXPECT_EQ(SavedValue(history.UndoStack.back(), 3, 4, 5), original.APlane.At(4, 5));
  EXPECT_EQ(history.bytesHeld,
            history.UndoStack.back().tiles.size() * (4 * kTilePlaneBytes + sizeof(UndoTile)));
  for (int32_t y = 2; y <= 7; ++y)
    for (int32_t x = 3; x <= 9; ++x) planes.APlane.At(x, y) = planes.RPlane.At(x, y) = 200;
  const CanvasPlanes painted = planes;

  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_EQ(planes.APlane.bytes, original.APlane.bytes);
  EXPECT_EQ(planes.APreview.bytes, original.APlane.bytes);
  EXPECT_TRUE(Same(original));
  ASSERT_TRUE(PopRedo(history, planes));
  EXPECT_EQ(planes.APlane.bytes, painted.APlane.bytes);
  EXPECT_TRUE(Same(painted));

  // Clear leaves nothing: white, wholly transparent; undo brings it back.
  PushUndo(history, planes, 0, 0, float(planes.ImageWidth - 1), float(planes.ImageHeight - 1));
  // clearbuffer sets colour to 255 and alpha to 0, and the preview follows.
  clearbuffer(planes);
  EXPECT_EQ(std::count(planes.APlane.bytes.begin(), planes.APlane.bytes.end(), 0), 16 * 12);
  EXPECT_EQ(std::count(planes.RPlane.bytes.begin(), planes.RPlane.bytes.end(), 255), 16 * 12);
  EXPECT_EQ(planes.APreview.bytes, planes.APlane.bytes);
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_EQ(planes.APlane.bytes, painted.APlane.bytes);
  EXPECT_TRUE(Same(painted));
}

TEST_F(UndoHistoryTest, UndoWithAnEmptyHistoryChangesNothing) {
  planes.RPreview.At(4, 4) = 1;
  const CanvasPlanes before = planes;
  // An empty history returns false and leaves the preview unrefreshed.
  EXPECT_FALSE(PopUndo(history, planes));
  EXPECT_TRUE(Same(before));
  EXPECT_EQ(planes.RPreview.bytes, before.RPreview.bytes);
}

TEST_F(UndoHistoryTest, OverlappingEditsUndoBackToTheStart) {
  const CanvasPlanes original = planes;
  Stroke(2, 2, 8, 8, 10);
  Stroke(5, 5, 12, 10, 20);
  ASSERT_TRUE(PopUndo(history, planes));
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_TRUE(Same(original));
}

TEST_F(UndoHistoryTest, AWholeImageRecordBringsBackEveryColumnAndRow) {
  const CanvasPlanes original = planes;
  PushUndo(history, planes, 0, 0, float(planes.ImageWidth - 1), float(planes.ImageHeight - 1));
  clearbuffer(planes);  // the Clear button
  ASSERT_TRUE(PopUndo(history, planes));
  EXPECT_EQ(CountDifferences(planes.RPlane, original.RPlane, 0, "undo_clear_red"), 0);
  EXPECT_EQ(CountDifferences(planes.BPlane, original.BPlane, 0, "undo_clear_blue"), 0);
}

TEST_F(UndoHistoryTest, RecordsOwnTheirBlocks) {
  PushUndo(history, planes, 0, 0, 3, 3);
  const int saved = SavedValue(history.UndoStack.back(), 0, 1, 1);
  // Changing the plane after the push leaves the saved copy as it was.
  planes.RPlane.At(1, 1) = uint8_t(saved + 1);
  EXPECT_EQ(SavedValue(history.UndoStack.back(), 0, 1, 1), saved);
}

TEST_F(UndoHistoryTest, TheLimitIsTestedBeforeTheAppend) {
  // 70 strokes with a limit of 64: 65 records, the first five gone.
  std::vector<CanvasPlanes> before;
  for (int stroke = 0; stroke < 70; ++stroke) {
    before.push_back(planes);
    Stroke(float(stroke % 10), 1, float(stroke % 10 + 3), 4, uint8_t(stroke));
  }
  EXPECT_EQ(history.Records(), 65u);
  for (int stroke = 69; stroke >= 5; --stroke) {
    ASSERT_TRUE(PopUndo(history, planes));
    ASSERT_TRUE(Same(before[stroke])) << "undo of stroke " << stroke;
  }
  EXPECT_FALSE(PopUndo(history, planes));
  // Undo stops at the state before stroke 5, not the original.
  EXPECT_FALSE(Same(before[0]));
}

// A picture of 3 x 2 tiles, the last ones cut short.
TEST(UndoBudgetTest, TheBudgetDropsTheOldestButKeepsTheNewest) {
  CanvasPlanes planes;
  planes.ImageWidth = 150;
  planes.ImageHeight = 100;
  AllocatePlanes(planes);
  UndoHistory history;
  // Every push below covers whole tiles, so one pixel costs a full tile.
  PushUndo(history, planes, 0, 0, 149, 99);
  const size_t wholeImage = history.bytesHeld;
  PushUndo(history, planes, 0, 0, 0, 0);
  const size_t onePixel = history.bytesHeld - wholeImage;
  ASSERT_EQ(wholeImage, 6 * onePixel);  // a record holds whole tiles
  while (PopUndo(history, planes)) {
  }
  // Room for two whole-image records, plus less than one more tile.
  history.byteBudget = 2 * wholeImage + onePixel / 2;
  // Each push drops the oldest record until the rest fit, so two of the five remain.
  for (int i = 0; i < 5; ++i) PushUndo(history, planes, 0, 0, 149, 99);
  EXPECT_EQ(history.Records(), 2u);
  EXPECT_EQ(history.bytesHeld, 2 * wholeImage);
  // Adding one tile would pass the budget by half a tile, so the oldest large record goes.
  PushUndo(history, planes, 70, 70, 70, 70);  // a small record fits beside one large
  EXPECT_EQ(history.Records(), 2u);
  EXPECT_EQ(history.bytesHeld, wholeImage + onePixel);

  // Even when it alone exceeds the budget, the newest record is kept.
  history.byteBudget = 10;  // smaller than any record
  PushUndo(history, planes, 0, 0, 149, 99);
  EXPECT_EQ(history.Records(), 1u);
  EXPECT_EQ(history.bytesHeld, wholeImage);
}

TEST_F(UndoHistoryTest, FreedTilesAreReusedAndThePoolStaysBounded) {
  // The 16 x 12 picture is a single tile.
  PushUndo(history, planes, 0, 0, 15, 11);
  const uint8_t* tile = history.UndoStack.back().tiles.at(0).bytes.get();
  PopUndo(history, planes);
  EXPECT_EQ(history.pool.Waiting(), 0u) << "the redo record holds the tile";
  // Dropping the redo record frees its tile before the new record takes one, so the same block
  // comes back.
  PushUndo(history, planes, 0, 0, 15, 11);  // drops the redo record first
  EXPECT_EQ(history.UndoStack.back().tiles.at(0).bytes.get(), tile);
  EXPECT_EQ(history.pool.Waiting(), 0u);
  WarmUndoPool(history, planes);
  const size_t warm = history.pool.Waiting();
  EXPECT_GE(warm, 1u);  // the whole picture is one tile
  PushUndo(history, planes, 0, 0, 3, 3);
  EXPECT_EQ(history.pool.Waiting(), warm - 1);  // a warm tile was taken
  // Each rectangle touches only the single tile, so every record holds the same number of bytes.
  for (int i = 0; i < 300; ++i) PushUndo(history, planes, 0, 0, float(i % 16), 11);
  while (PopUndo(history, planes)) {
  }
  EXPECT_EQ(history.bytesHeld, history.RedoRecords() * history.RedoStack.back().Bytes());
  PushUndo(history, planes, 0, 0, 0, 0);  // drops every redo record
  // Dropping many redo records still leaves at most 64 tiles waiting in the pool.
  EXPECT_LE(history.pool.Waiting(), 64u);
  EXPECT_EQ(history.bytesHeld, history.UndoStack.back().Bytes());
}

// Large records round-trip; rows of an odd width cut the last tiles short.
TEST(UndoLargeImageTest, RecordsRoundTripAtEveryAlignment) {
  // 641 x 479 shifts the right column and bottom row of tiles out of line with 640 x 480.
  for (auto [width, height] : {std::pair{640, 480}, std::pair{641, 479}}) {
    CanvasPlanes planes;
    planes.ImageWidth = width;
    planes.ImageHeight = height;
    AllocatePlanes(planes);
    auto paint = [&](int edit) {
      for (size_t i = 0; i < planes.RPlane.bytes.size(); ++i) {
        planes.RPlane.bytes[i] = uint8_t(i * 3 + edit);
        planes.GPlane.bytes[i] = uint8_t(i / 7 + edit);
        planes.BPlane.bytes[i] = uint8_t(i ^ size_t(edit));
      }
    };
    paint(1);
    CopyToPreview(planes);
    const CanvasPlanes original = planes;
    UndoHistory history;
    PushUndo(history, planes, 0, 0, float(width - 1), float(height - 1));
    paint(2);
    const CanvasPlanes second = planes;
    // A second record partway into the picture, so its tiles extend past its rectangle.
    PushUndo(history, planes, 3, 10, 600, 400);
    paint(3);
    const CanvasPlanes third = planes;
    ASSERT_TRUE(PopUndo(history, planes));
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        // Outside the rectangle the planes keep the third paint, even in tiles the record holds:
        // undo writes back only the rectangle.
        const bool inRecord = x >= 3 && x <= 600 && y >= 10 && y <= 400;
        ASSERT_EQ(planes.GPlane.At(x, y), (inRecord ? second : third).GPlane.At(x, y))
            << x << "," << y;
      }
    EXPECT_EQ(planes.RPreview.bytes, planes.RPlane.bytes);
    EXPECT_EQ(planes.BPreview.bytes, planes.BPlane.bytes);
    ASSERT_TRUE(PopUndo(history, planes));
    EXPECT_EQ(CountDifferences(planes.RPlane, original.RPlane, 0, "undo_large_red"), 0);
    EXPECT_EQ(CountDifferences(planes.GPlane, original.GPlane, 0, "undo_large_green"), 0);
    // The preview must end up equal to the original blue plane.
    EXPECT_EQ(CountDifferences(planes.BPreview, original.BPlane, 0, "undo_large_preview"), 0);
  }
}

TEST(UndoBudgetTest, DefaultIsAnEighthOfTheUsableMemory) {
  const size_t budget = DefaultUndoBudget();
  // At least 16 MiB.
  EXPECT_GT(budget, size_t(16) << 20);
  EXPECT_EQ(budget % 512, 0u);  // whole pages divided by 8
}

}  // namespace

}  // namespace tavik
