/*
 * Hashes each 8 x 8 cell of a plane into a PlanePrint, and compares prints of the same planes
 * taken at two times. PrintOf walks the plane row by row, folding each row's bytes of a cell into
 * that cell's running hash, which starts at kPrime1. Every cell is finished with one mixing step
 * once all its rows are in. ChangedCells ORs the per-cell inequality over all planes into one
 * CellMap.
 */
#include "host/file/plane_cells.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;

// Called only with 27 or 31, so neither shift reaches 64.
uint64_t RotateLeft(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// One row's bytes of a cell folded into its hash, as xxHash's rounds do:
// each byte's value and place count.
uint64_t Fold(uint64_t hash, uint64_t word) {
  hash ^= RotateLeft(word * kPrime2, 31) * kPrime1;
  return RotateLeft(hash, 27) * kPrime1 + kPrime2;
}

uint64_t Finish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  return hash;
}

// Up to 8 bytes of a row as one word, the missing ones 0.
uint64_t WordAt(const uint8_t* bytes, int count) {
  uint64_t word = 0;
  // memcpy copies count bytes, at most 8, into a zeroed word without an unaligned read.
  std::memcpy(&word, bytes, static_cast<size_t>(count));
  return word;
}

}  // namespace

PlanePrint PrintOf(const Plane& plane) {
  PlanePrint print;
  print.width = plane.width;
  print.height = plane.height;
  print.across = (plane.width + kCellSide - 1) / kCellSide;
  print.down = (plane.height + kCellSide - 1) / kCellSide;
  // A 20 x 9 plane gives across 3 and down 2, so 6 cells, each starting at kPrime1.
  print.cells.assign(static_cast<size_t>(print.across) * print.down, kPrime1);
  const int wholeCells = plane.width / kCellSide;
  // For width 20 there are 2 whole cells and lastWidth 4, so the last cell folds 4 bytes of each
  // row, padded with zeros.
  const int lastWidth = plane.width - wholeCells * kCellSide;
  for (int y = 0; y < plane.height; ++y) {
    const uint8_t* row = plane.Row(y);
    // Row y feeds cell row y / 8, so all eight rows of a cell fold into the same hashes in order.
    uint64_t* cells = &print.cells[static_cast<size_t>(y / kCellSide) * print.across];
    for (int c = 0; c < wholeCells; ++c) cells[c] = Fold(cells[c], WordAt(row + c * kCellSide, 8));
    if (lastWidth)
      cells[wholeCells] = Fold(cells[wholeCells], WordAt(row + wholeCells * kCellSide, lastWidth));
  }
  // The mixing step runs only after every row has been folded.
  for (uint64_t& cell : print.cells) cell = Finish(cell);
  return print;
}

bool CellMap::Any() const { return std::find(changed.begin(), changed.end(), 1) != changed.end(); }

CellMap ChangedCells(const std::vector<const PlanePrint*>& now,
                     const std::vector<const PlanePrint*>& before) {
  CellMap map;
  // With no planes the map has no cells, and Any is false.
  if (now.empty()) return map;
  map.across = now[0]->across;
  map.down = now[0]->down;
  // Sized from the first print; every print in now and before must have that many cells.
  map.changed.assign(now[0]->cells.size(), 0);
  for (size_t p = 0; p < now.size(); ++p)
    for (size_t i = 0; i < map.changed.size(); ++i)
      map.changed[i] |= static_cast<char>(now[p]->cells[i] != before[p]->cells[i]);
  return map;
}

}  // namespace tavik
