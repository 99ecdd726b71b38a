#include "engine/undo_history.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/bulk_copy.h"
#include "core/memory_limits.h"
#include "core/rounding.h"
#include "core/run_error.h"

namespace tavik {

// Block memory is recycled: the blocks of dropped and undone records wait in
// a small pool, and a new block takes a waiting one of about its size. A
// whole-image record then costs a copy, not tens of megabytes of fresh pages.

namespace {

constexpr size_t kMaxSpareBlocks = 6;  // two records' worth

// The rectangle of a record: columns left..right - 1, rows top..bottom - 1.
struct BlockRect {
  int32_t left, top, right, bottom;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

int32_t ClampTo(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// Corners with fractions, both included, to an ordered rectangle with
// exclusive right and bottom ends, clamped to the image.
BlockRect RecordRect(const CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  if (p.ImageWidth <= 0 || p.ImageHeight <= 0) return {0, 0, 0, 0};
  int64_t left = FloorToInt(x1), top = FloorToInt(y1);
  int64_t right = FloorToInt(double(x2) + 1), bottom = FloorToInt(double(y2) + 1);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {ClampTo(left, 0, p.ImageWidth - 1), ClampTo(top, 0, p.ImageHeight - 1),
          ClampTo(right, 0, p.ImageWidth), ClampTo(bottom, 0, p.ImageHeight)};
}

// A spare block of n to n + n / 4 bytes, the smallest such, shrunk to n;
// shrinking writes nothing. Otherwise new memory.
std::vector<uint8_t> TakeBlockMemory(UndoHistory& h, size_t n) {
  auto best = h.spareBlocks.end();
  for (auto it = h.spareBlocks.begin(); it != h.spareBlocks.end(); ++it) {
    const bool fits = it->size() >= n && it->size() <= n + n / 4;
    if (fits && (best == h.spareBlocks.end() || it->size() < best->size())) best = it;
  }
  if (best == h.spareBlocks.end()) return std::vector<uint8_t>(n);
  std::vector<uint8_t> block = std::move(*best);
  h.spareBlocks.erase(best);
  block.resize(n);
  return block;
}

// Keeps a freed block for reuse; when the pool is full the smallest block,
// the cheapest to make again, goes.
void GiveBack(UndoHistory& h, std::vector<uint8_t>&& block) {
  if (block.empty()) return;
  try {
    h.spareBlocks.reserve(kMaxSpareBlocks + 1);  // once; later calls allocate nothing
  } catch (const std::bad_alloc&) {
    return;  // the block is simply freed
  }
  h.spareBlocks.push_back(std::move(block));
  if (h.spareBlocks.size() <= kMaxSpareBlocks) return;
  auto smallest = std::min_element(h.spareBlocks.begin(), h.spareBlocks.end(),
                                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  h.spareBlocks.erase(smallest);
}

void GiveBackBlocks(UndoHistory& h, UndoRecord& record) {
  GiveBack(h, std::move(record.red.bytes));
  GiveBack(h, std::move(record.green.bytes));
  GiveBack(h, std::move(record.blue.bytes));
}

void DropOldest(UndoHistory& h) {
  h.bytesHeld -= h.UndoStack.front().bytes();
  GiveBackBlocks(h, h.UndoStack.front());
  h.UndoStack.pop_front();
}

void CopyBlock(const Plane& plane, const BlockRect& r, Plane& block) {
  CopyRows({block.data(), nullptr, size_t(block.width), plane.row(r.top) + r.left,
            size_t(plane.width), size_t(r.width()), r.height()});
}

// Restores a block into a working plane and makes the preview plane a copy
// of the working plane: the same as restoring and then copying the whole
// plane, but the block is read once and each byte written once.
void RestoreWithPreview(const Plane& block, int32_t left, int32_t top, Plane& plane,
                        Plane& preview) {
  // A record always lies inside the image and the preview has its size; the
  // checks only guard the copies.
  const int32_t width = std::min(block.width, plane.width - left);
  const int32_t height = std::min(block.height, plane.height - top);
  if (left < 0 || top < 0 || width <= 0 || height <= 0) return;
  const size_t stride = size_t(plane.width);
  if (preview.width != plane.width || preview.height != plane.height) {
    CopyRows({plane.row(top) + left, nullptr, stride, block.data(), size_t(block.width),
              size_t(width), height});
    preview = plane;
    return;
  }
  const int32_t below = top + height;
  BulkCopy(preview.data(), nullptr, plane.data(), size_t(top) * stride);
  if (size_t(width) < stride) {  // the rest of the record's rows first
    CopyRows({preview.row(top), nullptr, stride, plane.row(top), stride, stride, height});
  }
  CopyRows({plane.row(top) + left, preview.row(top) + left, stride, block.data(),
            size_t(block.width), size_t(width), height});
  BulkCopy(preview.row(below), nullptr, plane.row(below), size_t(plane.height - below) * stride);
}

// Three blocks of the rectangle's size, or an out-of-memory error with the
// history as it was.
UndoRecord AllocateRecord(UndoHistory& h, const BlockRect& r) {
  const size_t n = static_cast<size_t>(r.width()) * static_cast<size_t>(r.height());
  UndoRecord record;
  try {
    for (Plane* block : {&record.blue, &record.green, &record.red}) {
      block->bytes = TakeBlockMemory(h, n);
      block->width = r.width();
      block->height = r.height();
    }
  } catch (const std::bad_alloc&) {
    GiveBackBlocks(h, record);
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  return record;
}

}  // namespace

size_t DefaultUndoBudget() {
  static const size_t budget = UsableMemory(ReadMemoryLimits(), size_t(8) << 30) / 8;  // unknown: 1 GiB
  return budget;
}

void ClearUndoHistory(UndoHistory& history) {
  history.UndoStack.clear();
  history.UndoStack.shrink_to_fit();
  history.spareBlocks.clear();
  history.spareBlocks.shrink_to_fit();
  history.bytesHeld = 0;
}

void PushUndo(UndoHistory& history, const CanvasPlanes& planes, float x1, float y1, float x2,
              float y2) {
  const BlockRect r = RecordRect(planes, x1, y1, x2, y2);
  if (r.width() <= 0 || r.height() <= 0) return;  // empty: no record
  UndoRecord record = AllocateRecord(history, r);
  CopyBlock(planes.RPlane, r, record.red);
  CopyBlock(planes.GPlane, r, record.green);
  CopyBlock(planes.BPlane, r, record.blue);
  record.top = r.top;
  record.left = r.left;
  // The limit is tested before the append: at most UndoLimit + 1 records.
  const int64_t held = static_cast<int64_t>(history.records());
  const bool overLimit = held > 0 && history.UndoLimit < held;
  try {
    history.UndoStack.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
    GiveBackBlocks(history, record);
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  history.bytesHeld += history.UndoStack.back().bytes();
  if (overLimit) DropOldest(history);
  const size_t budget = history.byteBudget ? history.byteBudget : DefaultUndoBudget();
  while (history.bytesHeld > budget && history.records() > 1) DropOldest(history);
}

bool PopUndo(UndoHistory& history, CanvasPlanes& planes) {
  if (history.UndoStack.empty()) return false;
  UndoRecord& record = history.UndoStack.back();
  RestoreWithPreview(record.red, record.left, record.top, planes.RPlane, planes.RPreview);
  RestoreWithPreview(record.green, record.left, record.top, planes.GPlane, planes.GPreview);
  RestoreWithPreview(record.blue, record.left, record.top, planes.BPlane, planes.BPreview);
  history.bytesHeld -= record.bytes();
  GiveBackBlocks(history, record);
  history.UndoStack.pop_back();
  return true;
}

}  // namespace tavik
