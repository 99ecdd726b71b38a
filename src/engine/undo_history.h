#pragma once
// The undo history: records of the rectangles of the working planes that a
// change is about to touch, taken back newest first. A record keeps its
// rectangle in 64 x 64 tiles, and only the tiles that the change can touch:
// restoring those gives back exactly what a copy of the whole rectangle
// would, since the rest of it is as it was when the record was taken.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/canvas_planes.h"
#include "engine/tile_pool.h"

namespace tavik {

// The part of a record's rectangle in one tile, with the red, green and blue
// values of those pixels (and alpha, for a picture with alpha), rows
// kTileSide bytes apart.
struct UndoTile {
  int32_t left = 0, top = 0, width = 0, height = 0;
  TileMemory bytes;
};

struct UndoRecord {
  std::vector<UndoTile> tiles;
  int32_t top = 0, left = 0;      // the rectangle, columns left .. left + width - 1
  int32_t width = 0, height = 0;  // and rows top .. top + height - 1
  int planes = 3;                 // 4 when the picture has alpha
  // Which change the record is of, counted from 1 in the order they were
  // made: it stays with the record through undo and redo.
  uint64_t serial = 0;
  size_t Bytes() const { return tiles.size() * (TileBytes(planes) + sizeof(UndoTile)); }
};

struct UndoHistory {
  std::deque<UndoRecord> UndoStack;  // oldest first
  // Records that an undo took back, newest last, each holding what the undo
  // replaced; the next change drops them. They share the byte budget.
  std::deque<UndoRecord> RedoStack;
  int32_t UndoLimit = 1024;
  // Records beyond this many bytes are dropped, oldest first; the newest is
  // always kept. Whole-image records would otherwise exhaust memory long
  // before the record limit is reached.
  size_t byteBudget = 0;  // 0: DefaultUndoBudget()
  size_t bytesHeld = 0;   // the tiles the undo and redo records hold
  TilePool pool;
  uint64_t recordsMade = 0;  // the serial of the newest record made

  size_t Records() const { return UndoStack.size(); }
  size_t RedoRecords() const { return RedoStack.size(); }
};

// The budget used when byteBudget is 0: one eighth of the memory this
// process can have (core/memory_limits.h).
size_t DefaultUndoBudget();

// Drops every record and the pool's waiting tiles, giving their memory back: the
// last resort before a write-back that ran out of memory is given up.
void ClearUndoHistory(UndoHistory& history);

// Saves the rectangle (corners included, fractions allowed) before a change,
// and drops what could be redone (even when the record then fails).
// With `changing`, only the rectangle's pixels in its marked tiles are kept:
// the change must leave every other pixel as it is. An empty rectangle makes
// no record. A record that cannot be allocated is an out-of-memory error;
// the history is then as it was.
void PushUndo(UndoHistory& history, const CanvasPlanes& planes, float x1, float y1, float x2,
              float y2, const CoverageTiles* changing = nullptr);

// Restores the newest record into the working planes and copies them to the
// preview planes. Returns false, changing nothing, when the history is empty.
// The caller shows the image.
bool PopUndo(UndoHistory& history, CanvasPlanes& planes);

// Gives back the newest change that an undo took back, and makes it undoable
// again. Returns false, changing nothing, when there is none. The caller
// shows the image.
bool PopRedo(UndoHistory& history, CanvasPlanes& planes);

// Makes the tiles that a first stroke across the image records wait in the
// pool, and lets the pool keep a whole image's worth of freed tiles.
void WarmUndoPool(UndoHistory& history, const CanvasPlanes& planes);

// The value a record saved for plane 0 (red), 1 (green), 2 (blue) or 3
// (alpha) at image pixel (x, y); -1 when the record holds none there.
int SavedValue(const UndoRecord& record, int plane, int32_t x, int32_t y);

}  // namespace tavik
