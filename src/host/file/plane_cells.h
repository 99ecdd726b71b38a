#pragma once
// A plane's print: one 64-bit hash for each 8 x 8 cell of its pixels (the
// last row and column of cells cut at its edges). Two prints tell which
// cells of a plane changed without keeping its pixels: a write-back learns
// from them what the painting touched since the planes were read or
// written, in a pass over the new planes alone.
#include <cstdint>
#include <vector>

#include "core/plane.h"

namespace tavik {

constexpr int kCellSide = 8;

struct PlanePrint {
  int32_t width = 0, height = 0;  // of the plane, in pixels
  int32_t across = 0, down = 0;   // cells
  std::vector<uint64_t> cells;    // row by row

  bool operator==(const PlanePrint&) const = default;
};

PlanePrint PrintOf(const Plane& plane);

// A map of cells, row by row, 1 where a cell changed.
struct CellMap {
  int32_t across = 0, down = 0;
  std::vector<char> changed;
  bool Any() const;
};

// The cells where any of the planes' prints differ from what they were
// (all of one size).
CellMap ChangedCells(const std::vector<const PlanePrint*>& now,
                     const std::vector<const PlanePrint*>& before);

}  // namespace tavik
