#include "engine/tile_pool.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tavik {

TileMemory TilePool::Take() {
  if (waiting_.empty()) return TileMemory(new uint8_t[TileBytes(planes_)]);
  TileMemory tile = std::move(waiting_.back());
  waiting_.pop_back();
  return tile;
}

void TilePool::GiveBack(TileMemory tile) {
  if (!tile || waiting_.size() >= keep_) return;
  try {
    waiting_.push_back(std::move(tile));
  } catch (const std::bad_alloc&) {
    // the tile is simply freed
  }
}

void TilePool::Warm(size_t count, size_t keep) {
  keep_ = std::max({keep_, keep, count});
  try {
    waiting_.reserve(keep_);
    while (waiting_.size() < count) {
      TileMemory tile(new uint8_t[TileBytes(planes_)]);
      std::memset(tile.get(), 0,
                  TileBytes(planes_));  // the pages are made now, not at a stroke end
      waiting_.push_back(std::move(tile));
    }
  } catch (const std::bad_alloc&) {
    // a cold pool still works
  }
}

void TilePool::UsePlanes(int planes) {
  if (planes == planes_) return;
  waiting_.clear();
  planes_ = planes;
}

}  // namespace tavik
