#pragma once
// Which 64 x 64 tiles of the coverage plane may hold coverage. A tile is
// marked before a stamp can write into it and unmarked only once all of it
// has been cleared, so an unmarked tile holds no coverage. The end of a
// stroke composites, records for undo and clears only marked tiles.
#include <cstdint>
#include <vector>

#include "core/pixel_rect.h"

namespace tavik {

constexpr int32_t kTileSide = 64;

// Calls fn with the part of `area` in each tile of the image's 64 x 64 grid
// that it reaches, tile rows top to bottom, each left to right.
template <typename Fn>
void ForEachTilePart(const PixelRect& area, Fn&& fn) {
  if (area.Empty() || area.left < 0 || area.top < 0) return;
  for (int32_t row = area.top / kTileSide; row <= area.bottom / kTileSide; ++row)
    for (int32_t column = area.left / kTileSide; column <= area.right / kTileSide; ++column) {
      const PixelRect tile{column * kTileSide, row * kTileSide, column * kTileSide + kTileSide - 1,
                           row * kTileSide + kTileSide - 1};
      fn(column, row, tile.Intersected(area));
    }
}

class CoverageTiles {
 public:
  // A map of an image of this size with no tile marked.
  void Reset(int32_t imageWidth, int32_t imageHeight);
  // Before Reset there is no map, and every tile counts as marked.
  bool Tracking() const { return !marked_.empty(); }

  // Marks the tiles that the pixels (inside the image) reach.
  void Mark(const PixelRect& pixels);
  bool Marked(int32_t column, int32_t row) const;
  // Unmarks the tiles whose pixels in the image all lie in `cleared`.
  void UnmarkWithin(const PixelRect& cleared);
  void Unmark(int32_t column, int32_t row);
  void UnmarkAll();
  bool AnyMarked() const;
  // The tile's pixels in the image.
  PixelRect TileInImage(int32_t column, int32_t row) const;

  // Calls fn with the part of `area` (inside the image) in each marked tile.
  template <typename Fn>
  void ForEachMarkedPart(const PixelRect& area, Fn&& fn) const {
    ForEachTilePart(area, [&](int32_t column, int32_t row, const PixelRect& part) {
      if (Marked(column, row)) fn(part);
    });
  }

 private:
  int32_t columns_ = 0, rows_ = 0;
  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> marked_;  // one per tile, row after row
};

}  // namespace tavik
