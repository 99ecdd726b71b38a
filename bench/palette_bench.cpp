// One pointer step on the palette's colour controls. A step on the triangle
// sets the three colour sliders, each redrawing the swatch, the hue strip and
// the triangle, and then draws the triangle once more: it must stay within
// 2 ms. A step on the hue strip does the same and redraws the strip twice more.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_application.h"
#include "palette/form2.h"
#include "widgets/hprop.h"

namespace tavik {

namespace {

// Two points inside the triangle, alternated so that every step changes the
// colour.
void BM_TrianglePointerStep(benchmark::State& state) {
  NeedApplication();
  Run run;
  Form2 palette(run, PaletteOwner{});
  palette.ShowForm();
  bool far = false;
  for (auto _ : state) {
    palette.Picker_MouseMove(1, 0, far ? 60.0f : 20.0f, 40.0f);
    far = !far;
  }
}
BENCHMARK(BM_TrianglePointerStep)->Unit(benchmark::kMicrosecond);

void BM_HueStripPointerStep(benchmark::State& state) {
  NeedApplication();
  Run run;
  Form2 palette(run, PaletteOwner{});
  palette.ShowForm();
  palette.Slider("HProp2").SetValue(200);
  bool far = false;
  for (auto _ : state) {
    palette.Picture1_MouseMove(1, 0, far ? 60.0f : 20.0f, 5.0f);
    far = !far;
  }
}
BENCHMARK(BM_HueStripPointerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tavik
