/*
 * Keeps one byte per 64 x 64 tile of the coverage plane, row after row, set while that tile may
 * hold coverage. Reset sizes the map and must run first. Until it does, marked_ is empty and
 * Tracking is false, so Marked reports every tile as marked and the mark and unmark calls change
 * nothing. Mark and UnmarkWithin clip to the image before walking tiles, which keeps every index
 * inside the map.
 */
#include "engine/coverage_tiles.h"

#include <algorithm>

namespace tavik {

void CoverageTiles::Reset(int32_t imageWidth, int32_t imageHeight) {
  width_ = std::max(imageWidth, 0);
  height_ = std::max(imageHeight, 0);
  // The division rounds up: a width of 130 gives 3 columns, the last holding pixels 128..129.
  columns_ = (width_ + kTileSide - 1) / kTileSide;
  rows_ = (height_ + kTileSide - 1) / kTileSide;
  // Every tile starts unmarked. A size of 0 gives an empty map, so Tracking stays false.
  marked_.assign(size_t(columns_) * size_t(rows_), 0);
}

void CoverageTiles::Mark(const PixelRect& pixels) {
  if (!Tracking()) return;
  // Clipping first keeps every column and row inside the map; ForEachTilePart skips a rectangle
  // that clipping has emptied.
  const PixelRect inImage = pixels.Intersected({0, 0, width_ - 1, height_ - 1});
  ForEachTilePart(inImage, [&](int32_t column, int32_t row, const PixelRect&) {
    marked_[size_t(row) * size_t(columns_) + size_t(column)] = 1;
  });
}

bool CoverageTiles::Marked(int32_t column, int32_t row) const {
  if (!Tracking()) return true;
  // A tile outside the map holds no coverage.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  return marked_[size_t(row) * size_t(columns_) + size_t(column)] != 0;
}

PixelRect CoverageTiles::TileInImage(int32_t column, int32_t row) const {
  return PixelRect{column * kTileSide, row * kTileSide, column * kTileSide + kTileSide - 1,
                   row * kTileSide + kTileSide - 1}
      .Intersected({0, 0, width_ - 1, height_ - 1});
}

void CoverageTiles::UnmarkWithin(const PixelRect& cleared) {
  if (!Tracking()) return;
  const PixelRect inImage = cleared.Intersected({0, 0, width_ - 1, height_ - 1});
  ForEachTilePart(inImage, [&](int32_t column, int32_t row, const PixelRect& part) {
    // A tile is unmarked only when the cleared part equals all of its pixels in the image. A tile
    // on the image edge counts as whole once its in-image part is cleared.
    if (part == TileInImage(column, row)) Unmark(column, row);
  });
}

void CoverageTiles::Unmark(int32_t column, int32_t row) {
  if (column >= 0 && row >= 0 && column < columns_ && row < rows_)
    marked_[size_t(row) * size_t(columns_) + size_t(column)] = 0;
}

void CoverageTiles::UnmarkAll() { std::fill(marked_.begin(), marked_.end(), 0); }

bool CoverageTiles::AnyMarked() const {
  return std::any_of(marked_.begin(), marked_.end(), [](uint8_t m) { return m != 0; });
}

}  // namespace tavik
