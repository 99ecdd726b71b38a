#include "host/paper_grain.h"

#include <algorithm>
#include <vector>

#include "host/picture_budget.h"

namespace tavik {

namespace {

struct Octave {
  int32_t cellSide;  // lattice spacing in pixels
  double weight;
};

// Fine tooth carries the most weight; the coarse octaves add the mottle.
constexpr Octave kOctaves[] = {{64, 0.30}, {32, 0.45}, {16, 0.60}, {8, 0.80}, {4, 1.00}, {2, 0.70}};

uint64_t Mix(uint64_t z) {  // splitmix64's finaliser
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The lattice value at (i, j) of one octave, in [0, 1).
double LatticeValue(uint64_t seed, int octave, int32_t i, int32_t j) {
  const uint64_t h =
      Mix(Mix(Mix(seed ^ Mix(static_cast<uint64_t>(octave))) ^ static_cast<uint32_t>(i)) ^
          static_cast<uint32_t>(j));
  return static_cast<double>(h >> 11) * 0x1.0p-53;
}

double Fade(double t) { return t * t * (3 - 2 * t); }

// Where pixel x of a side of `side` pixels falls on a wrapping lattice of
// `cells` cells: the cell to the left and the fraction across it. Integer
// arithmetic keeps the answer exact, so x = side would land on cell 0 again.
struct LatticeSpot {
  int32_t cell, next;
  double t;
};

LatticeSpot SpotOf(int32_t x, int32_t side, int32_t cells) {
  const int64_t u = static_cast<int64_t>(x) * cells;
  const int32_t cell = static_cast<int32_t>(u / side);
  return {cell, (cell + 1) % cells, Fade(static_cast<double>(u % side) / side)};
}

// Whole cells across a side, each as near cellSide pixels as can be.
int32_t CellsAcross(int32_t side, int32_t cellSide) {
  return std::max(1, (side + cellSide / 2) / cellSide);
}

void AddOctave(std::vector<double>& sum, int32_t w, int32_t h, uint64_t seed, int index) {
  const Octave& octave = kOctaves[index];
  const int32_t cellsX = CellsAcross(w, octave.cellSide), cellsY = CellsAcross(h, octave.cellSide);
  std::vector<LatticeSpot> columns(w);
  for (int32_t x = 0; x < w; ++x) columns[x] = SpotOf(x, w, cellsX);
  for (int32_t y = 0; y < h; ++y) {
    const LatticeSpot row = SpotOf(y, h, cellsY);
    for (int32_t x = 0; x < w; ++x) {
      const LatticeSpot& col = columns[x];
      const double top = LatticeValue(seed, index, col.cell, row.cell) * (1 - col.t) +
                         LatticeValue(seed, index, col.next, row.cell) * col.t;
      const double bottom = LatticeValue(seed, index, col.cell, row.next) * (1 - col.t) +
                            LatticeValue(seed, index, col.next, row.next) * col.t;
      sum[static_cast<size_t>(y) * w + x] += octave.weight * (top * (1 - row.t) + bottom * row.t);
    }
  }
}

Plane Stretched(const std::vector<double>& sum, int32_t w, int32_t h) {
  const auto [low, high] = std::minmax_element(sum.begin(), sum.end());
  const double range = *high - *low;
  Plane plane(w, h, 128);
  if (range <= 0) return plane;
  for (size_t i = 0; i < sum.size(); ++i)
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): 0..255, the grain's values are fixed by it
    plane.bytes[i] = static_cast<uint8_t>((sum[i] - *low) / range * 255 + 0.5);
  return plane;
}

}  // namespace

Plane MakePaperGrain(int32_t width, int32_t height, uint64_t seed) {
  if (width >= 0 && height >= 0 && (width == 0 || height == 0)) return Plane();
  CheckPictureSize(width, height, "A paper grain");
  std::vector<double> sum(static_cast<size_t>(width) * height, 0.0);
  for (int index = 0; index < static_cast<int>(std::size(kOctaves)); ++index)
    AddOctave(sum, width, height, seed, index);
  return Stretched(sum, width, height);
}

}  // namespace tavik
