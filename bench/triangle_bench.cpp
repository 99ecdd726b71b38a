// The colour triangle's fill: the palette fills it up to four times per
// pointer step, and a step must stay within 2 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gfx/triangle_fill.h"

namespace tavik {

namespace {

void BM_PickerTriangle(benchmark::State& state) {
  const int32_t size = static_cast<int32_t>(state.range(0));
  std::vector<uint32_t> pixels(size_t(size) * size);
  const PixelBuffer32 target{pixels.data(), size, size, size};
  const TriVertex white{0, 0, 65025, 65025, 65025};
  const TriVertex black{0, size, 0, 0, 0};
  const TriVertex hue{size, size / 2, 65025, 32640, 0};
  for (auto _ : state) {
    GradientFillTriangle(target, white, black, hue);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * size * size / 2);
}
BENCHMARK(BM_PickerTriangle)->Arg(81)->Arg(512);

}  // namespace

}  // namespace tavik
