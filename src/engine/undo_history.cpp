#include "engine/undo_history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "core/memory_limits.h"
#include "core/rounding.h"
#include "core/run_error.h"

namespace tavik {

// Tile memory is recycled through the history's pool: the tiles of dropped
// and undone records wait there for the next record.

namespace {

// Corners with fractions, both included, to an ordered rectangle clamped to
// the image; empty when it holds no pixel.
PixelRect RecordRect(const CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  if (p.ImageWidth <= 0 || p.ImageHeight <= 0) return PixelRect{};
  int64_t left = FloorToInt(x1), top = FloorToInt(y1);
  int64_t right = FloorToInt(double(x2) + 1), bottom = FloorToInt(double(y2) + 1);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {ClampTo(left, 0, p.ImageWidth - 1), ClampTo(top, 0, p.ImageHeight - 1),
          ClampTo(right, 0, p.ImageWidth) - 1, ClampTo(bottom, 0, p.ImageHeight) - 1};
}

// The working planes a tile keeps, in the order of its bytes: the colours,
// then alpha when the picture has it.
template <typename Planes>
auto TilePlanes(Planes& p) {
  return std::array{&p.RPlane, &p.GPlane, &p.BPlane, &p.APlane};
}

void SaveTile(const CanvasPlanes& p, UndoTile& tile) {
  const auto planes = TilePlanes(p);
  for (int plane = 0; plane < PlaneCount(p); ++plane) {
    const Plane& from = *planes[plane];
    uint8_t* to = tile.bytes.get() + plane * kTilePlaneBytes;
    for (int32_t i = 0; i < tile.height; ++i)
      std::memcpy(to + size_t(i) * kTileSide, from.Row(tile.top + i) + tile.left,
                  size_t(tile.width));
  }
}

// Puts the tile's pixels into the planes and keeps the planes' pixels in the
// tile instead: the record that undid a change then redoes it, and back.
void SwapTile(UndoTile& tile, int planeCount, CanvasPlanes& p) {
  const auto planes = TilePlanes(p);
  std::array<uint8_t, kTileSide> row;
  for (int plane = 0; plane < planeCount; ++plane) {
    uint8_t* kept = tile.bytes.get() + plane * kTilePlaneBytes;
    for (int32_t i = 0; i < tile.height; ++i) {
      uint8_t* shown = planes[plane]->Row(tile.top + i) + tile.left;
      uint8_t* saved = kept + size_t(i) * kTileSide;
      std::memcpy(row.data(), shown, size_t(tile.width));
      std::memcpy(shown, saved, size_t(tile.width));
      std::memcpy(saved, row.data(), size_t(tile.width));
    }
  }
}

// Swaps the newest record of `from` into the planes and moves it to `to`.
bool SwapNewest(std::deque<UndoRecord>& from, std::deque<UndoRecord>& to, CanvasPlanes& planes) {
  if (from.empty()) return false;
  try {
    to.push_back(std::move(from.back()));  // before the swap: a failed push changes nothing
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  from.pop_back();
  // A record holds the planes the picture had when it was taken; alpha
  // neither comes nor goes within a run.
  UndoRecord& record = to.back();
  const int count = std::min(record.planes, PlaneCount(planes));
  for (UndoTile& tile : record.tiles) SwapTile(tile, count, planes);
  CopyToPreview(planes);
  return true;
}

// Tiles of another size than the pool's now are simply freed.
void GiveBackTiles(UndoHistory& h, UndoRecord& record) {
  if (record.planes == h.pool.Planes())
    for (UndoTile& tile : record.tiles) h.pool.GiveBack(std::move(tile.bytes));
  record.tiles.clear();
}

void DropRedo(UndoHistory& h) {
  for (UndoRecord& record : h.RedoStack) {
    h.bytesHeld -= record.Bytes();
    GiveBackTiles(h, record);
  }
  h.RedoStack.clear();
}

void DropOldest(UndoHistory& h) {
  h.bytesHeld -= h.UndoStack.front().Bytes();
  GiveBackTiles(h, h.UndoStack.front());
  h.UndoStack.pop_front();
}

// The parts of the rectangle that the record keeps: every tile, or only the
// tiles marked in `changing`.
template <typename Fn>
void ForEachKeptPart(const PixelRect& r, const CoverageTiles* changing, Fn&& fn) {
  if (changing) return changing->ForEachMarkedPart(r, fn);
  ForEachTilePart(r, [&](int32_t, int32_t, const PixelRect& part) { fn(part); });
}

// The record's tiles with their memory, or an out-of-memory error with the
// history as it was.
UndoRecord AllocateRecord(UndoHistory& h, const PixelRect& r, const CoverageTiles* changing) {
  UndoRecord record;
  record.planes = h.pool.Planes();
  record.left = r.left;
  record.top = r.top;
  record.width = r.right - r.left + 1;
  record.height = r.bottom - r.top + 1;
  try {
    size_t count = 0;
    ForEachKeptPart(r, changing, [&](const PixelRect&) { ++count; });
    record.tiles.reserve(count);
    ForEachKeptPart(r, changing, [&](const PixelRect& part) {
      record.tiles.push_back({part.left, part.top, part.right - part.left + 1,
                              part.bottom - part.top + 1, h.pool.Take()});
    });
  } catch (const std::bad_alloc&) {
    GiveBackTiles(h, record);
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  return record;
}

size_t TilesAcross(int32_t extent) {
  return (size_t(std::max(extent, 0)) + kTileSide - 1) / kTileSide;
}

}  // namespace

size_t DefaultUndoBudget() {
  static const size_t budget =
      UsableMemory(ReadMemoryLimits(), size_t(8) << 30) / 8;  // unknown: 1 GiB
  return budget;
}

void ClearUndoHistory(UndoHistory& history) {
  history.UndoStack.clear();
  history.UndoStack.shrink_to_fit();
  history.RedoStack.clear();
  history.RedoStack.shrink_to_fit();
  history.pool = TilePool();  // the waiting tiles too
  history.bytesHeld = 0;
}

void PushUndo(UndoHistory& history, const CanvasPlanes& planes, float x1, float y1, float x2,
              float y2, const CoverageTiles* changing) {
  const PixelRect r = RecordRect(planes, x1, y1, x2, y2);
  if (r.Empty()) return;  // no record
  DropRedo(history);      // first: its tiles serve the new record
  history.pool.UsePlanes(PlaneCount(planes));
  UndoRecord record = AllocateRecord(history, r, changing);
  for (UndoTile& tile : record.tiles) SaveTile(planes, tile);
  record.serial = history.recordsMade + 1;
  // The limit is tested before the append: at most UndoLimit + 1 records.
  const int64_t held = static_cast<int64_t>(history.Records());
  const bool overLimit = held > 0 && history.UndoLimit < held;
  try {
    history.UndoStack.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
    GiveBackTiles(history, record);
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  history.bytesHeld += history.UndoStack.back().Bytes();
  history.recordsMade = history.UndoStack.back().serial;
  if (overLimit) DropOldest(history);
  const size_t budget = history.byteBudget ? history.byteBudget : DefaultUndoBudget();
  while (history.bytesHeld > budget && history.Records() > 1) DropOldest(history);
}

bool PopUndo(UndoHistory& history, CanvasPlanes& planes) {
  return SwapNewest(history.UndoStack, history.RedoStack, planes);
}

bool PopRedo(UndoHistory& history, CanvasPlanes& planes) {
  return SwapNewest(history.RedoStack, history.UndoStack, planes);
}

void WarmUndoPool(UndoHistory& history, const CanvasPlanes& planes) {
  const size_t columns = TilesAcross(planes.ImageWidth), rows = TilesAcross(planes.ImageHeight);
  const size_t whole = columns * rows;
  history.pool.UsePlanes(PlaneCount(planes));
  // A Size 32 stroke corner to corner reaches three or four tiles a tile row.
  history.pool.Warm(std::min(whole, 2 * (columns + rows)), whole);
}

int SavedValue(const UndoRecord& record, int plane, int32_t x, int32_t y) {
  if (plane >= record.planes) return -1;
  for (const UndoTile& tile : record.tiles) {
    const int32_t j = x - tile.left, i = y - tile.top;
    if (j >= 0 && i >= 0 && j < tile.width && i < tile.height)
      return tile.bytes[plane * kTilePlaneBytes + size_t(i) * kTileSide + size_t(j)];
  }
  return -1;
}

}  // namespace tavik
