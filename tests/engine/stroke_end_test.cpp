// The end of a stroke visits only the tiles that may hold coverage: its
// undo record, its commit and its coverage clear. Each is checked against
// the whole-rectangle way (a record of every tile, RenderSegment over the
// whole area, ClearFXbuffer), on strokes of every shape, bit for bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/segment_compositing.h"
#include "engine/stroke_path.h"
#include "engine/undo_history.h"
#include "engine_fixture.h"
#include "test_images.h"

namespace tavik {

namespace {

struct Point {
  float x, y;
};

struct StrokeCase {
  const char* name;
  std::vector<Point> points;
  float size;
};

// 300 x 200: 5 x 4 tiles, the last column and row cut short.
constexpr int32_t kWidth = 300, kHeight = 200;

const StrokeCase kStrokes[] = {
    {"diagonal", {{4, 4}, {80, 54}, {160, 107}, {240, 160}, {296, 196}}, 8},
    {"along_a_tile_row_edge", {{5, 63.5f}, {100, 64}, {200, 63.8f}, {290, 64.2f}}, 3},
    {"along_a_tile_column_edge", {{128, 5}, {127.6f, 90}, {128.3f, 190}}, 2},
    {"l_shape_leaving_tiles_untouched",
     {{10, 10}, {150, 10}, {280, 12}, {282, 100}, {280, 190}},
     4},
    {"click_without_coverage", {{150, 100}}, 32},
    {"along_the_image_edges", {{0, 190}, {1, 100}, {0, 0}, {150, 1}, {299, 0}, {299, 199}}, 10},
    {"partly_outside_the_image", {{-40, 150}, {60, 230}, {250, -30}, {340, 90}}, 12},
    {"thin_inside_one_tile", {{70, 70}, {90, 75}, {100, 100}, {110, 120}}, 0.5f},
};

class StrokeEnd {
 public:
  StrokeEnd() : f(kWidth, kHeight) {
    stroke.StrokePoints.resize(kLastStrokePointIndex + 1);
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        f.planes.RPlane.At(x, y) = uint8_t(x * 7 + y);
        f.planes.GPlane.At(x, y) = uint8_t(x ^ y);
        f.planes.BPlane.At(x, y) = uint8_t(200 - x / 3);
      }
    CopyToPreview(f.planes);
    f.planes.PaperWidth = 7;
    f.planes.PaperHeight = 5;
    f.planes.PaperTexture = Plane(7, 5);
    for (size_t i = 0; i < f.planes.PaperTexture.bytes.size(); ++i)
      f.planes.PaperTexture.bytes[i] = uint8_t(i * 37);
    // The gel reads diagonal neighbours, the paper lowers coverage.
    f.tools.BrushProfile = 1;
    f.tools.GelShading = 1;
    f.tools.PaperSetting = 90;
    f.SetColor(20, 140, 250);
    history.byteBudget = size_t(1) << 30;
  }

  // The pointer handlers' work from the press to the release, before the
  // stroke is written: points, pieces of the curve, the rectangle.
  void Lay(const StrokeCase& c) {
    f.tools.SizeSetting = c.size;
    StartStroke(stroke, {c.points[0].x, c.points[0].y, 1}, c.size);
    for (size_t i = 1; i < c.points.size(); ++i) {
      stroke.StrokePoints[++stroke.StrokePointCount] = {c.points[i].x, c.points[i].y, 1};
      GrowStrokeRect(stroke, c.points[i].x, c.points[i].y, c.size);
      DrawBrush(c.points[i].x, c.points[i].y, stroke, f.Ctx());
    }
    stroke.StrokeMinX -= 0.5f;
    stroke.StrokeMinY -= 0.5f;
    stroke.StrokeMaxX += 0.5f;
    stroke.StrokeMaxY += 0.5f;
  }

  void EndOnCoveredTiles() {
    const StrokeState& s = stroke;
    PushUndo(history, f.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY,
             &f.planes.coveredTiles);
    CommitSegment(s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY, f.Ctx());
    ClearCoveredFXbuffer(f.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY);
  }

  void EndOnTheWholeRectangle() {
    const StrokeState& s = stroke;
    PushUndo(history, f.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY);
    RenderSegment(ImageTarget, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY, f.Ctx());
    ClearFXbuffer(f.planes, s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY);
  }

  EngineFixture f;
  StrokeState stroke;
  UndoHistory history;
};

int Differences(const CanvasPlanes& a, const CanvasPlanes& b, const std::string& name) {
  return CountDifferences(a.RPlane, b.RPlane, 0, name + "_red") +
         CountDifferences(a.GPlane, b.GPlane, 0, name + "_green") +
         CountDifferences(a.BPlane, b.BPlane, 0, name + "_blue") +
         CountDifferences(a.FXBuffer, b.FXBuffer, 0, name + "_coverage");
}

TEST(StrokeEndTest, CoveredTilesGiveTheSamePlanesCoverageAndUndoAsTheWholeRectangle) {
  StrokeEnd sparse, whole;
  for (const StrokeCase& c : kStrokes) {
    SCOPED_TRACE(c.name);
    const CanvasPlanes before = whole.f.planes;
    sparse.Lay(c);
    whole.Lay(c);
    sparse.EndOnCoveredTiles();
    whole.EndOnTheWholeRectangle();
    ASSERT_EQ(Differences(sparse.f.planes, whole.f.planes, c.name), 0);
    EXPECT_FALSE(sparse.f.planes.coveredTiles.AnyMarked()) << "no coverage left, no mark";
    EXPECT_LE(sparse.history.bytesHeld, whole.history.bytesHeld);
    // One record each, undone and made again: the next stroke starts on it.
    ASSERT_TRUE(PopUndo(sparse.history, sparse.f.planes));
    ASSERT_TRUE(PopUndo(whole.history, whole.f.planes));
    ASSERT_EQ(Differences(sparse.f.planes, before, std::string(c.name) + "_undone"), 0);
    ASSERT_EQ(Differences(whole.f.planes, before, std::string(c.name) + "_undone_whole"), 0);
    sparse.Lay(c);
    sparse.EndOnCoveredTiles();
    whole.Lay(c);
    whole.EndOnTheWholeRectangle();
  }
}

TEST(StrokeEndTest, AClickRecordsNoTileButStillCounts) {
  StrokeEnd end;
  end.Lay(kStrokes[4]);
  end.EndOnCoveredTiles();
  ASSERT_EQ(end.history.Records(), 1u);
  EXPECT_TRUE(end.history.UndoStack.back().tiles.empty());
  EXPECT_EQ(end.history.bytesHeld, 0u);
}

// Overlapping strokes under a budget of a few tiles: every record still held
// takes its stroke back exactly, newest first.
TEST(StrokeEndTest, UndoUnderTheByteBudgetRestoresEachHeldStroke) {
  StrokeEnd end;
  end.history.byteBudget = 16 * (kTileBytes + sizeof(UndoTile));
  std::vector<CanvasPlanes> before;
  for (const StrokeCase& c : kStrokes) {
    before.push_back(end.f.planes);
    end.Lay(c);
    end.EndOnCoveredTiles();
  }
  const size_t held = end.history.Records();
  ASSERT_LT(held, std::size(kStrokes));  // the budget dropped some
  ASSERT_GE(held, 2u);
  for (size_t i = std::size(kStrokes); i-- > std::size(kStrokes) - held;) {
    ASSERT_TRUE(PopUndo(end.history, end.f.planes));
    ASSERT_EQ(Differences(end.f.planes, before[i], std::string(kStrokes[i].name) + "_budget"), 0)
        << kStrokes[i].name;
  }
  EXPECT_FALSE(PopUndo(end.history, end.f.planes));
}

TEST(StrokeEndTest, AStrokeRecordHoldsTheTilesWithCoverageNotItsWholeBox) {
  StrokeEnd end;
  end.Lay(kStrokes[3]);  // the L shape: its box reaches all 20 tiles
  const size_t covered = size_t(TilesWithCoverage(end.f.planes.FXBuffer));
  end.EndOnCoveredTiles();
  const size_t held = end.history.UndoStack.back().tiles.size();
  EXPECT_GE(held, covered);
  EXPECT_LE(held, covered + 1);  // a stamp's faint rim may reach one tile more
  EXPECT_LT(held, 20u);
}

}  // namespace

}  // namespace tavik
