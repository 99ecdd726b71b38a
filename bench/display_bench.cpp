// The full-view conversion of the planes into the display surface.
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "view/display.h"

namespace tavik {

namespace {

void BM_BlitPlanesWholeImage(benchmark::State& state) {
  const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
  // Zoom arrives as a percentage so it can be an integer argument: 50 becomes 0.5.
  const float zoom = float(state.range(2)) / 100;
  ViewState view;
  view.Zoom = zoom;
  CanvasPlanes planes;
  planes.ImageWidth = w;
  planes.ImageHeight = h;
  AllocatePlanes(planes);
  // Only the red plane gets varied bytes, repeating every 256; the green and blue planes keep what
  // allocation left in them.
  for (size_t i = 0; i < planes.RPlane.bytes.size(); ++i) planes.RPlane.bytes[i] = uint8_t(i);
  BenchWindow window;
  // For 1920 x 1080 at 50 %, this gives a 962 x 542 client.
  window.clientWidth = int32_t(w * zoom) + 2;  // the whole image is visible
  window.clientHeight = int32_t(h * zoom) + 2;
  const std::string caption = "Tavik";
  CanvasDisplay display(view, planes, window, caption);
  display.CreateDisplaySurface();
  for (auto _ : state) {
    // The rectangle's corners are inclusive, so w - 1 and h - 1 cover the whole image.
    display.BlitPlanes(planes.RPlane, planes.GPlane, planes.BPlane, 0, 0, w - 1, h - 1);
    benchmark::ClobberMemory();
  }
  // Image pixels converted per second.
  state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}

// Each image size is run at 50 %, 100 % and 400 % zoom, timed by wall clock.
BENCHMARK(BM_BlitPlanesWholeImage)
    ->ArgNames({"w", "h", "zoom%"})
    ->Args({1920, 1080, 50})
    ->Args({1920, 1080, 100})
    ->Args({1920, 1080, 400})
    ->Args({4096, 4096, 50})
    ->Args({4096, 4096, 100})
    ->Args({4096, 4096, 400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

}  // namespace tavik
