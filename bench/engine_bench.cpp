// The paint engine's hot paths: table building, the stamp, the stroke's
// preview per pointer move, its commit, and whole-picture undo.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/percentile.h"
#include "engine/segment_compositing.h"
#include "engine/stamp.h"
#include "engine/stroke_path.h"
#include "engine/undo_history.h"
#include "engine_fixture.h"

namespace tavik {

namespace {

// A picture of varied pixels, a paint colour, and a stroke's state.
struct Engine : BasicEngineFixture<QuietHooks> {
  Engine(int32_t width, int32_t height) : BasicEngineFixture(width, height) {
    for (size_t i = 0; i < planes.RPlane.bytes.size(); ++i) {
      planes.RPlane.bytes[i] = uint8_t(i * 7);
      planes.GPlane.bytes[i] = uint8_t(i / 3);
      planes.BPlane.bytes[i] = 200;
    }
    CopyToPreview(planes);
    SetColor(30, 90, 160);
    stroke.StrokePoints.resize(kLastStrokePointIndex + 1);
  }

  // Gives the picture alpha: kind 0 none (three planes), 1 a wholly
  // transparent layer, 2 every alpha from 0 to 255 in turn (the pixels laid
  // over in full arithmetic).
  void GiveAlpha(int64_t kind) {
    if (kind == 0) return;
    AllocateAlpha(planes, 0);
    if (kind == 2)
      for (size_t i = 0; i < planes.APlane.bytes.size(); ++i)
        planes.APlane.bytes[i] = uint8_t(i * 13);
    CopyToPreview(planes);
  }

  StrokeState stroke;
};

// A recorded stroke: a long gentle wave, one point every 5 pixels.
std::vector<StrokePoint> RecordedStroke(int32_t width, int32_t height) {
  std::vector<StrokePoint> points;
  for (float x = 40; x < width - 40; x += 5)
    points.push_back({x, float(height / 2 + height / 4 * std::sin(x / 90)), 1});
  // Resample to 5 pixels of arc length between points.
  std::vector<StrokePoint> even{points.front()};
  for (const StrokePoint& p : points)
    if (std::hypot(p.x - even.back().x, p.y - even.back().y) >= 5) even.push_back(p);
  return even;
}

// Adds the next point and draws its piece.
void Move(StrokeState& s, const StrokePoint& p, const EngineContext& ctx) {
  s.StrokePoints[++s.StrokePointCount] = p;
  if (s.StrokePointCount >= 3) DrawBrush(p.x, p.y, s, ctx);
}

void DrawWholeStroke(Engine& e, const std::vector<StrokePoint>& points) {
  StartStroke(e.stroke, points[0], e.tools.SizeSetting);
  for (size_t i = 1; i < points.size(); ++i) Move(e.stroke, points[i], e.Ctx());
}

void BM_BuildBlendTable(benchmark::State& state) {
  for (auto _ : state) {
    LookupTables tables;
    BuildBlendTable(tables);
    benchmark::DoNotOptimize(tables.BlendTable.data());
  }
}
BENCHMARK(BM_BuildBlendTable)->Unit(benchmark::kMicrosecond);

void BM_BuildProfileTable(benchmark::State& state) {
  for (auto _ : state) {
    LookupTables tables;
    BuildProfileTable(tables);
    benchmark::DoNotOptimize(tables.ProfileTable.data());
  }
}
BENCHMARK(BM_BuildProfileTable);

// Stamps at changing sub-pixel positions over a coverage plane 1024 pixels
// wider than a stamp (1024 x 1024 up to radius 32), each stamp whole on it.
void BM_AAcpen(benchmark::State& state) {
  const float radius = float(state.range(0));
  const int32_t margin = std::max(64, int32_t(radius) + 2);
  const int32_t side = std::max(1024, 2 * margin + 896);
  std::vector<uint8_t> buffer(size_t(side) * size_t(side));
  uint32_t i = 0;
  for (auto _ : state) {
    const float x = float(margin) + float(i % 896) + 0.37f * float(i % 7);
    const float y = float(margin) + float((i / 896) % 896) + 0.21f * float(i % 5);
    AAcpen(buffer.data(), x, y, radius, 255, (i & 1) ? 1.0f : 0.6f, side, side);
    ++i;
  }
  benchmark::DoNotOptimize(buffer.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AAcpen)->Arg(2)->Arg(8)->Arg(32)->Arg(128)->Arg(500);

struct ToolCase {
  int32_t profile, gel, mode, paper;
};
// Pen, Water brush, Gel brush, Gel brush on paper.
constexpr ToolCase kTools[] = {{0, 0, 0, 0}, {1, 0, 3, 0}, {1, 1, 0, 0}, {1, 1, 0, 128}};

// The commit at the release: CommitSegment over the stroke's bounding
// rectangle, with the coverage a Size 16 stroke left (range 1 = 0), or with
// every pixel of the rectangle covered (range 1 = 1), the worst case.
// Tools: Pen, Water brush, Gel brush, Gel brush on paper. Alpha: none, a
// transparent layer, mixed alpha (Engine::GiveAlpha).
void BM_CommitStroke(benchmark::State& state) {
  Engine e(1600, 1000);
  e.GiveAlpha(state.range(2));
  const ToolCase tool = kTools[state.range(0)];
  e.tools.SizeSetting = 16;
  DrawWholeStroke(e, RecordedStroke(1600, 1000));
  if (state.range(1)) {
    for (uint8_t& c : e.planes.FXBuffer.bytes) c = std::max<uint8_t>(c, 90);
    e.planes.coveredTiles.Mark({0, 0, 1599, 999});
  }
  e.tools.BrushProfile = tool.profile;
  e.tools.GelShading = tool.gel;
  e.tools.BlendMode = tool.mode;
  e.tools.PaperSetting = tool.paper;
  e.planes.PaperWidth = e.planes.PaperHeight = 128;
  e.planes.PaperTexture = Plane(128, 128);
  for (size_t i = 0; i < e.planes.PaperTexture.bytes.size(); ++i)
    e.planes.PaperTexture.bytes[i] = uint8_t(i * 37 % 100);
  const StrokeState& s = e.stroke;
  const PixelRect area = SegmentArea(s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY,
                                     e.tools.SizeSetting, 1600, 1000);
  for (auto _ : state)
    CommitSegment(s.StrokeMinX, s.StrokeMinY, s.StrokeMaxX, s.StrokeMaxY, e.Ctx());
  const int64_t pixels = int64_t(area.right - area.left + 1) * (area.bottom - area.top + 1);
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["box_pixels"] = double(pixels);
}
BENCHMARK(BM_CommitStroke)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1, 2}})
    ->ArgNames({"tool", "dense", "alpha"})
    ->Unit(benchmark::kMicrosecond);

// One DrawBrush call per pointer move of a recorded stroke; the stroke is
// drawn again (coverage cleared) when it ends. Alpha as for the commit.
void BM_DrawBrushReplay(benchmark::State& state) {
  Engine e(1600, 1000);
  e.GiveAlpha(state.range(1));
  e.tools.SizeSetting = float(state.range(0));
  const std::vector<StrokePoint> points = RecordedStroke(1600, 1000);
  std::vector<double> micros;
  size_t next = points.size();
  for (auto _ : state) {
    if (next == points.size()) {
      state.PauseTiming();
      std::fill(e.planes.FXBuffer.bytes.begin(), e.planes.FXBuffer.bytes.end(), 0);
      CopyToPreview(e.planes);
      StartStroke(e.stroke, points[0], e.tools.SizeSetting);
      next = 1;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    Move(e.stroke, points[next++], e.Ctx());
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = Percentile(micros, 1.0);
}
BENCHMARK(BM_DrawBrushReplay)
    ->ArgsProduct({{2, 16, 32}, {0, 1, 2}})
    ->ArgNames({"size", "alpha"})
    ->Unit(benchmark::kMicrosecond);

// Whole 4096 x 4096 picture records, pushed and popped in turn so that the
// pool of freed blocks is warm.
struct UndoBench {
  UndoBench() {
    planes.ImageWidth = planes.ImageHeight = 4096;
    AllocatePlanes(planes);
    history.byteBudget = size_t(1) << 30;
  }
  void Push() { PushUndo(history, planes, 0, 0, 4095, 4095); }
  CanvasPlanes planes;
  UndoHistory history;
};

void BM_PushUndoWholePicture(benchmark::State& state) {
  UndoBench u;
  for (auto _ : state) {
    u.Push();
    state.PauseTiming();
    PopUndo(u.history, u.planes);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PushUndoWholePicture)->Unit(benchmark::kMillisecond);

void BM_PopUndoWholePicture(benchmark::State& state) {
  UndoBench u;
  for (auto _ : state) {
    state.PauseTiming();
    u.Push();
    state.ResumeTiming();
    PopUndo(u.history, u.planes);
  }
}
BENCHMARK(BM_PopUndoWholePicture)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavik
