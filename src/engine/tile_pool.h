#pragma once
// Memory for undo tiles: the red, green and blue 64 x 64 blocks of one tile,
// 12 KiB, and the alpha block after them for a picture with alpha, 16 KiB.
// Freed tiles wait in the pool and are handed out again; warmed tiles are
// written once when made, so taking one touches no fresh page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/coverage_tiles.h"

namespace tavik {

constexpr size_t kTilePlaneBytes = size_t(kTileSide) * kTileSide;
constexpr size_t kTileBytes = 3 * kTilePlaneBytes;  // a tile of three planes

// The bytes of a tile of `planes` planes (3, or 4 with alpha).
constexpr size_t TileBytes(int planes) { return size_t(planes) * kTilePlaneBytes; }

using TileMemory = std::unique_ptr<uint8_t[]>;

class TilePool {
 public:
  // A waiting tile, or new memory; std::bad_alloc when there is none.
  TileMemory Take();
  // Keeps the tile waiting while fewer than the pool's size wait; frees it
  // otherwise.
  void GiveBack(TileMemory tile);
  // Makes tiles wait until `count` do, each written once, and keeps at
  // least `keep` waiting from now on. Stops quietly when memory runs out.
  void Warm(size_t count, size_t keep);
  size_t Waiting() const { return waiting_.size(); }
  // Tiles of this many planes from now on; the waiting tiles go when it
  // changes.
  void UsePlanes(int planes);
  int Planes() const { return planes_; }

 private:
  std::vector<TileMemory> waiting_;
  size_t keep_ = 64;
  int planes_ = 3;
};

}  // namespace tavik
