// What the session journal adds to painting: the same recorded stroke as
// stroke_bench.cpp, through the canvas pointer handlers on a 4096 x 4096
// picture, with and without a journal; each call wrapped as the canvas
// window wraps it. Reports the median and 99th percentile of a move and of
// the release (whose journal line is made durable with fdatasync there),
// and the journal's size for an hour of continuous painting at 100 events
// a second with the mouse and with a tablet pen.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <vector>

#include "app/run_owners.h"
#include "bench_run.h"
#include "core/percentile.h"
#include "journal/journal_entry.h"
#include "journal/journal_numbers.h"
#include "journal/session_journal.h"

namespace tavik {

namespace {

constexpr int32_t kSide = 4096;

struct PointerPoint {
  float x, y;
};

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

// The line the canvas window writes for a pointer call, built as it builds it.
std::string PointerLine(const char* command, float x, float y) {
  std::string line(command);
  line.reserve(40);
  line += ' ';
  AppendJournalNumber(line, x);
  line += ' ';
  AppendJournalNumber(line, y);
  line += " 1 0";
  return line;
}

// A pointer call as the canvas window makes it: recorded, then handled.
template <typename Call>
double TimedCall(Run& run, const char* command, PointerPoint p, Call call) {
  const auto begin = Clock::now();
  {
    const JournalEntry entry(JournalOwnersOf(run), PointerLine(command, p.x, p.y));
    call();
  }
  return MicrosecondsSince(begin);
}

void BM_JournalledStroke(benchmark::State& state) {
  BenchRun bench(kSide, 1);
  bench.run.tools.SizeSetting = float(state.range(0));
  bench.run.tools.StepSetting = 15;
  bench.run.tools.PressSetting = 255;
  QTemporaryDir folder;
  std::unique_ptr<SessionJournal> journal;
  if (state.range(1)) {
    journal = std::make_unique<SessionJournal>(folder.filePath("sessions").toStdString(), "bench");
    bench.run.journal = journal.get();
  }
  const std::vector<PointerPoint> stroke = RecordedStroke();
  std::vector<double> moves, releases;
  Run& run = bench.run;
  StrokeCapture& capture = bench.capture;
  for (auto _ : state) {
    TimedCall(run, "down", stroke[0],
              [&] { capture.Form_MouseDown(1, 0, stroke[0].x, stroke[0].y); });
    for (size_t i = 1; i + 1 < stroke.size(); ++i)
      moves.push_back(TimedCall(run, "move", stroke[i],
                                [&] { capture.Form_MouseMove(1, 0, stroke[i].x, stroke[i].y); }));
    const PointerPoint last = stroke.back();
    releases.push_back(
        TimedCall(run, "up", last, [&] { capture.Form_MouseUp(1, 0, last.x, last.y); }));
    state.PauseTiming();
    bench.run.undo.UndoStack.clear();
    state.ResumeTiming();
  }
  state.counters["move_median_us"] = Percentile(moves, 0.5);
  state.counters["move_p99_us"] = Percentile(moves, 0.99);
  state.counters["release_median_us"] = Percentile(releases, 0.5);
  state.counters["release_p99_us"] = Percentile(releases, 0.99);
}

BENCHMARK(BM_JournalledStroke)
    ->ArgNames({"size", "journal"})
    ->ArgsProduct({{2, 16}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// The entry alone, with nothing handled: the journal's own cost of a move.
void BM_JournalEntryOfAMove(benchmark::State& state) {
  Run run;
  QTemporaryDir folder;
  SessionJournal journal(folder.filePath("sessions").toStdString(), "bench");
  run.journal = &journal;
  run.capture.ButtonDown = true;
  float x = 100;
  for (auto _ : state) {
    const JournalEntry entry(JournalOwnersOf(run), PointerLine("move", x, 200.5f));
    x += 0.25f;
    if (x > 4000) {
      state.PauseTiming();
      journal.Write();  // a stroke's end hands its lines over
      x = 100;
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_JournalEntryOfAMove);

// An hour at 100 events a second: strokes of 2 s with 0.5 s between them,
// every event 10 ms after the last; with a pen, each moves the pen too.
void BM_JournalSizePerHour(benchmark::State& state) {
  const bool pen = state.range(0);
  int64_t bytes = 0;
  for (auto _ : state) {
    Run run;
    QTemporaryDir folder;
    SessionJournal journal(folder.filePath("sessions").toStdString(), "bench");
    const off_t header = [&] {
      journal.Commit();
      struct stat st {};
      stat(journal.JournalPath().c_str(), &st);
      return st.st_size;
    }();
    constexpr int kStrokes = 3600 * 10 / 25;  // 2.5 s each with the pause
    for (int s = 0; s < kStrokes; ++s) {
      for (int e = 0; e < 200; ++e) {
        // Whole pixels for the mouse; the pen's place mapped from tablet
        // units (1/10 mm over a 1920-pixel screen), its pressure of 1024.
        const float mx = float(100 + e * 3), my = float(300 + s % 700 + e / 2);
        journal.Add("wait 10");
        if (pen) {
          const float px = float(double(20000 + e * 317) / 52000 * 1920) - 0.5f;
          const float py = float(double(9000 + s * 13 + e * 101) / 29000 * 1080) - 0.5f;
          journal.Add("pen 1 1 " + JournalNumber(px) + " " + JournalNumber(py) + " " +
                      JournalNumber(float(e % 1024) / 1024) + " 900");
        }
        journal.Add(PointerLine(e == 0 ? "down" : e == 199 ? "up" : "move", mx, my));
      }
      journal.Add("wait 500");
      journal.Write();
    }
    struct stat st {};
    stat(journal.JournalPath().c_str(), &st);
    bytes = st.st_size - header;
  }
  state.counters["MiB_per_hour"] = double(bytes) / (1 << 20);
}

BENCHMARK(BM_JournalSizePerHour)
    ->ArgNames({"pen"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavik
