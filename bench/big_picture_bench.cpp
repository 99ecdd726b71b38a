// Big pictures: what a stroke end, a zoom step, the open and the first
// stroke cost on pictures of 4096² to 8192² pixels, each printed as a
// counter next to its aim.
//
// Memory is the process's, sampled while the picture is open (MB of 2^20
// bytes, /proc's kB / 1024).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run_owners.h"
#include "app/stroke_capture.h"
#include "app/view_controls.h"
#include "bench_application.h"
#include "bench_run.h"
#include "core/percentile.h"
#include "engine_fixture.h"
#include "script/script_runner.h"

namespace tavik {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// A /proc/self/status figure in MB (VmRSS, VmHWM).
double ProcessMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  return 0;
}

// The figure of one `bench COMMAND ...` line of a script run with --bench.
double ScriptFigure(const std::string& output, const std::string& command,
                    const std::string& figure) {
  const std::regex line("bench " + command + " .*" + figure + "=([0-9.e+-]+)");
  std::smatch match;
  return std::regex_search(output, match, line) ? std::stod(match[1]) : -1;
}

// --- Open -----------------------------------------------------------------

// The process's largest memory while a script runs, sampled every 2 ms.
double MemoryWhileRunning(const std::string& script) {
  std::atomic<bool> running = true;
  double largest = 0;
  std::thread sampler([&] {
    while (running) {
      largest = std::max(largest, ProcessMegabytes("VmRSS"));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  std::ostringstream out, err;
  RunScriptText(script, out, err, nullptr, nullptr);
  running = false;
  sampler.join();
  return largest;
}

// A 4000 x 3000 photograph-like JPEG: smooth gradients with grain.
QString WritePhoto(const QTemporaryDir& dir) {
  QImage photo(4000, 3000, QImage::Format_RGB32);
  QRandomGenerator grain(13);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      const int noise = int(grain.bounded(24));
      row[x] = qRgb((x / 16 + noise) & 255, (y / 12 + noise) & 255, ((x + y) / 28) & 255);
    }
  }
  const QString path = dir.filePath("photo.jpg");
  photo.save(path, "JPEG", 90);
  return path;
}

void BM_OpenPicture(benchmark::State& state) {
  NeedApplication();
  QTemporaryDir dir;
  const QString photo = WritePhoto(dir);
  const std::string script = "host image " + photo.toStdString() + "\nstart\n";
  // The open is timed to the end of the start, which shows the window.
  std::vector<double> decode, open;
  for (auto _ : state) {
    auto begin = Clock::now();
    {
      const QImage bare(photo);
      benchmark::DoNotOptimize(bare.constBits());
    }
    decode.push_back(MillisecondsSince(begin));
    std::ostringstream out, err;
    begin = Clock::now();
    RunScriptText(script, out, err, nullptr, nullptr);
    open.push_back(MillisecondsSince(begin));
  }
  const double before = ProcessMegabytes("VmRSS");
  const double openRss = MemoryWhileRunning(script + "paint\npaint\npaint\n");
  const double bareMs = Percentile(decode, 0.5), openMs = Percentile(open, 0.5);
  state.counters["open_ms"] = openMs;
  state.counters["bare_decode_ms"] = bareMs;
  state.counters["open_per_decode"] = openMs / bareMs;  // aim <= 2
  state.counters["open_rss_MB"] = openRss;              // aim <= 160, for this process
  state.counters["open_rss_growth_MB"] = openRss - before;
}
BENCHMARK(BM_OpenPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- Stroke end -------------------------------------------------------------

// A run on a big picture with a large brush, its undo pool warmed as the
// start warms it.
struct BigRun : BenchRun {
  explicit BigRun(int32_t side) : BenchRun(side, 1.0f) {
    run.undo.byteBudget = size_t(4) << 30;
    WarmUndoPool(run.undo, run.planes);
    run.tools.SizeSetting = 32;
    run.tools.StepSetting = 15;
    run.tools.PressSetting = 255;
    run.tools.OpacitySetting = 255;
  }
};

// Bytes of the tiles of the three colour planes that hold coverage.
double TouchedTileBytes(const CanvasPlanes& p) {
  return double(TilesWithCoverage(p.FXBuffer)) * kTileSide * kTileSide * 3;
}

// A full-diagonal Size 32 stroke on a picture zoomed to fit a 1920 x 1080
// client area; times the release (commit, undo record, coverage clear).
void BM_StrokeEndZoomedToFit(benchmark::State& state) {
  BigRun big(int32_t(state.range(0)));
  Run& run = big.run;
  FitToWindow(ViewOwnersOf(run), big.window);
  const float x0 = float(run.view.PanX), y0 = float(run.view.PanY);
  const float span = float(run.planes.ImageWidth) * run.view.Zoom;
  std::vector<double> ends;
  double ratio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    big.capture.Form_MouseDown(1, 0, x0 + 2, y0 + 2);
    for (float d = 6; d < span - 2; d += 6) big.capture.Form_MouseMove(1, 0, x0 + d, y0 + d);
    const double touched = TouchedTileBytes(run.planes);
    state.ResumeTiming();
    const auto begin = Clock::now();
    big.capture.Form_MouseUp(1, 0, x0 + span - 2, y0 + span - 2);
    ends.push_back(MillisecondsSince(begin));
    state.PauseTiming();
    // The stroke's own record: the history's byte count would not do, since
    // this record drops the redo record the previous round's undo left.
    ratio = double(run.undo.UndoStack.back().Bytes()) / touched;
    PopUndo(run.undo, run.planes);
    state.ResumeTiming();
  }
  state.counters["first_stroke_end_ms"] = ends.front();     // on fresh memory; aim <= 16
  state.counters["stroke_end_ms"] = Percentile(ends, 0.5);  // aim <= 16
  state.counters["record_per_touched"] = ratio;             // aim <= 1.2
}
BENCHMARK(BM_StrokeEndZoomedToFit)
    ->ArgName("side")
    ->Arg(4096)
    ->Arg(8192)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// --- Zoom ------------------------------------------------------------------

// Steps between 5.75 and 6 on 8192², client 1920 x 1080.
void BM_ZoomStepAtSix(benchmark::State& state) {
  BigRun big(8192);
  Run& run = big.run;
  const double rssAtOne = ProcessMegabytes("VmRSS");
  run.display->TryZoom(5.75f, 0, 0);
  std::vector<double> steps;
  float deepest = run.view.Zoom;
  bool in = true;
  for (auto _ : state) {
    const auto begin = Clock::now();
    in ? ZoomStepIn(ViewOwnersOf(run)) : ZoomStepOut(ViewOwnersOf(run));
    steps.push_back(MillisecondsSince(begin));
    deepest = std::max(deepest, run.view.Zoom);
    in = !in;
  }
  state.counters["zoom_step_ms"] = Percentile(steps, 0.5);  // aim <= 16
  state.counters["deepest_zoom"] = deepest;                 // 6 unless refused
  state.counters["surface_MB"] = double(run.display->Surface().sizeInBytes()) / (1 << 20);
  state.counters["rss_growth_MB"] = ProcessMegabytes("VmRSS") - rssAtOne;
}
BENCHMARK(BM_ZoomStepAtSix)->Unit(benchmark::kMillisecond)->Iterations(8);

// --- First stroke ------------------------------------------------------------

// A fresh 4096² picture opened as a run opens it, zoomed with the keyboard
// to the zoom the case names, then one wavy Size 32 stroke: the pointer
// moves' 99th percentile, the first stroke included.
constexpr char kFirstStrokeStart[] = "host new 4096 4096\nstart\nclient 1920 1080\n";

// The zoom a run starts at on that picture (it fits the client area).
double StartZoom() {
  std::ostringstream out, err;
  RunScriptText(std::string(kFirstStrokeStart) + "print Zoom\n", out, err, nullptr, nullptr);
  const std::string said = out.str();
  const size_t at = said.find("Zoom=");
  return at == std::string::npos ? -1 : std::stod(said.substr(at + 5));
}

// Ctrl+= steps by 0.25; the script stops (status 3) unless it reaches zoom.
std::string FirstStrokeScript(double startZoom, int zoom) {
  std::ostringstream s;
  s << kFirstStrokeStart << "slider HProp1 32\n";
  const long steps = std::lround((zoom - startZoom) / 0.25);
  for (long i = 0; i < steps; ++i) s << "keyup 187 2\n";
  s << "expect Zoom " << zoom << "\n";
  double x = 40, y = 540;
  s << "down " << x << " " << y << "\n";
  for (int i = 0; i < 360; ++i) {
    const double heading = std::sin(i / 23.0) * 1.1;
    x += 5 * std::cos(heading);
    y += 5 * std::sin(heading);
    s << "move " << x << " " << y << "\n";
  }
  s << "up " << x << " " << y << "\n";
  return s.str();
}

void BM_FirstStrokeMoves(benchmark::State& state) {
  NeedApplication();
  const int zoom = int(state.range(0));
  const std::string script = FirstStrokeScript(StartZoom(), zoom);
  double p99 = 0, median = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunScriptText(script, out, err, nullptr, nullptr, true) != 0) {
      state.SkipWithError(("not at zoom " + std::to_string(zoom) + ": " + err.str()).c_str());
      return;
    }
    p99 = std::max(p99, ScriptFigure(out.str(), "move", "p99_us"));
    median = std::max(median, ScriptFigure(out.str(), "move", "median_us"));
  }
  state.counters["move_p99_us"] = p99;  // aim <= 100 at zoom 1, <= 400 at zoom 4
  state.counters["move_median_us"] = median;
}
BENCHMARK(BM_FirstStrokeMoves)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

}  // namespace tavik
