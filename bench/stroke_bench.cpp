// A recorded stroke replayed through the canvas pointer handlers on a
// 4096 x 4096 picture: one pointer move every 5 client pixels, Step 15,
// Press 255, at three sizes and three zooms. Reports the median and the 99th
// percentile of one move, and the commit at the release. The same stroke at
// Size 16, zoom 100 %, with the stabiliser at four strengths (0 is off) and
// the soft pressure curve gives the cost the stabiliser adds to a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "app/stroke_capture.h"
#include "bench_run.h"
#include "core/percentile.h"
#include "engine/pressure_curve.h"
#include "view/view_transform.h"

namespace tavik {

namespace {

constexpr int32_t kSide = 4096;

struct PointerPoint {
  float x, y;
};

// A wavy stroke across a 1920 x 1080 client area, one point every 5 pixels.
std::vector<PointerPoint> RecordedStroke() {
  std::vector<PointerPoint> points;
  float x = 40, y = 540;
  for (int i = 0; i < 360; ++i) {
    const double heading = std::sin(i / 23.0) * 1.1;
    x += float(5 * std::cos(heading));
    y += float(5 * std::sin(heading));
    points.push_back({x, y});
  }
  return points;
}

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

// The recorded stroke's moves and release, timed, on the bench's view.
void ReplayStroke(benchmark::State& state, BenchRun& bench) {
  bench.run.tools.StepSetting = 15;
  bench.run.tools.PressSetting = 255;
  const std::vector<PointerPoint> stroke = RecordedStroke();
  std::vector<double> moves, commits;
  for (auto _ : state) {
    bench.capture.Form_MouseDown(1, 0, stroke[0].x, stroke[0].y);
    for (size_t i = 1; i + 1 < stroke.size(); ++i) {
      const auto begin = Clock::now();
      bench.capture.Form_MouseMove(1, 0, stroke[i].x, stroke[i].y);
      moves.push_back(MicrosecondsSince(begin));
    }
    const auto begin = Clock::now();
    bench.capture.Form_MouseUp(1, 0, stroke.back().x, stroke.back().y);
    commits.push_back(MicrosecondsSince(begin));
    state.PauseTiming();
    bench.run.undo.UndoStack.clear();
    state.ResumeTiming();
  }
  state.counters["move_median_us"] = Percentile(moves, 0.5);
  state.counters["move_p99_us"] = Percentile(moves, 0.99);
  state.counters["release_median_us"] = Percentile(commits, 0.5);
}

void BM_StrokeReplay(benchmark::State& state) {
  BenchRun bench(kSide, float(state.range(1)) / 100);
  bench.run.tools.SizeSetting = float(state.range(0));
  ReplayStroke(state, bench);
}

BENCHMARK(BM_StrokeReplay)
    ->ArgNames({"size", "zoom%"})
    ->ArgsProduct({{2, 16, 32}, {50, 100, 400}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// Big brushes at 100 %: aim, a move's 99th percentile inside one 60 Hz
// frame (16.7 ms).
void BM_BigBrushStrokeReplay(benchmark::State& state) { BM_StrokeReplay(state); }

BENCHMARK(BM_BigBrushStrokeReplay)
    ->ArgNames({"size", "zoom%"})
    ->Args({128, 100})
    ->Args({500, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The same stroke on a turned or mirrored view: every move's image point
// and blit go through the view's transform. Aim: each figure within twice
// the straight view's (angle 0, no mirror) at the same size and zoom.
void BM_TurnedStrokeReplay(benchmark::State& state) {
  BenchRun bench(kSide, float(state.range(1)) / 100);
  bench.run.tools.SizeSetting = float(state.range(0));
  bench.run.view.Angle = float(state.range(2));
  bench.run.view.Mirror = state.range(3) != 0;
  // The picture's centre at the client's: the stroke crosses the picture.
  const ViewPoint pan = PanPlacing(bench.run.view, kSide / 2.0, kSide / 2.0, 960, 540);
  bench.run.view.PanX = int32_t(pan.x);
  bench.run.view.PanY = int32_t(pan.y);
  bench.run.display->DisplayBuffers();
  ReplayStroke(state, bench);
}

BENCHMARK(BM_TurnedStrokeReplay)
    ->ArgNames({"size", "zoom%", "angle", "mirror"})
    ->ArgsProduct({{16, 32}, {100, 400}, {0, 30}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_StabilisedMoves(benchmark::State& state) {
  BenchRun bench(kSide, 1);
  bench.run.tools.SizeSetting = 16;
  bench.run.feel.stabiliser.Strength = int32_t(state.range(0));
  if (state.range(1)) bench.run.feel.pressureCurve = PresetCurve(PressurePreset::Soft, 20);
  const std::vector<PointerPoint> stroke = RecordedStroke();
  std::vector<double> moves;
  for (auto _ : state) {
    bench.capture.Form_MouseDown(1, 0, stroke[0].x, stroke[0].y);
    for (size_t i = 1; i + 1 < stroke.size(); ++i) {
      const auto begin = Clock::now();
      bench.capture.Form_MouseMove(1, 0, stroke[i].x, stroke[i].y);
      moves.push_back(MicrosecondsSince(begin));
    }
    bench.capture.Form_MouseUp(1, 0, stroke.back().x, stroke.back().y);
    state.PauseTiming();
    bench.run.undo.UndoStack.clear();
    state.ResumeTiming();
  }
  state.counters["move_median_us"] = Percentile(moves, 0.5);
  state.counters["move_p99_us"] = Percentile(moves, 0.99);
}

BENCHMARK(BM_StabilisedMoves)
    ->ArgNames({"strength", "curve"})
    ->ArgsProduct({{0, 25, 60, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

}  // namespace tavik
