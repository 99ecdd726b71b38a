#pragma once
// The undo history: records of the rectangles of the working planes that a
// change is about to touch, taken back newest first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/canvas_planes.h"

namespace tavik {

struct UndoRecord {
  Plane blue, green, red;  // blocks of the planes over the rectangle
  int32_t top = 0, left = 0;
  size_t bytes() const { return blue.bytes.size() * 3; }
};

struct UndoHistory {
  std::deque<UndoRecord> UndoStack;  // oldest first
  int32_t UndoLimit = 1024;
  // Records beyond this many bytes are dropped, oldest first; the newest is
  // always kept. Whole-image records would otherwise exhaust memory long
  // before the record limit is reached.
  size_t byteBudget = 0;  // 0: DefaultUndoBudget()
  size_t bytesHeld = 0;
  std::vector<std::vector<uint8_t>> spareBlocks;  // freed blocks, reused to avoid page faults

  size_t records() const { return UndoStack.size(); }
};

// The budget used when byteBudget is 0: one eighth of the memory this
// process can have (core/memory_limits.h).
size_t DefaultUndoBudget();

// Drops every record and the spare blocks, giving their memory back: the
// last resort before a write-back that ran out of memory is given up.
void ClearUndoHistory(UndoHistory& history);

// Saves the rectangle (corners included, fractions allowed) before a change.
// An empty rectangle makes no record. A record that cannot be allocated is an
// out-of-memory error; the history is then as it was.
void PushUndo(UndoHistory& history, const CanvasPlanes& planes, float x1, float y1, float x2,
              float y2);

// Restores the newest record into the working planes and copies them to the
// preview planes. Returns false, changing nothing, when the history is empty.
// The caller shows the image.
bool PopUndo(UndoHistory& history, CanvasPlanes& planes);

}  // namespace tavik
