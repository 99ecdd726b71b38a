/*
 * Follows a replay line by line through the run's undo history. After compares a snapshot of both
 * stacks' sizes, their top serials and the picture size with the previous snapshot. Any difference
 * goes to HistoryMoved, which updates the undone serials and queues the changed rectangles. Each
 * line that ends a stroke records the serial of the record the stroke made. TakeChanged hands out
 * the queued rectangles, and KeptStrokes checks the stroke serials against the undone set.
 */
#include "script/replay_changes.h"

#include <algorithm>

#include "script/journal_replay.h"

namespace tavik {

namespace {

constexpr size_t kMostRects = 8;

PixelRect RectOf(const UndoRecord& record) {
  // Right and bottom are inclusive: a left of 10 and a width of 5 give columns 10 to 14.
  return {record.left, record.top, record.left + record.width - 1, record.top + record.height - 1};
}

size_t Apart(size_t a, size_t b) { return a > b ? a - b : b - a; }

}  // namespace

ReplayChanges::Tops ReplayChanges::TopsOf(const Run& run) {
  const UndoHistory& h = run.undo;
  return {h.UndoStack.size(),
          h.RedoStack.size(),
          h.UndoStack.empty() ? 0 : h.UndoStack.back().serial,
          h.RedoStack.empty() ? 0 : h.RedoStack.back().serial,
          run.planes.ImageWidth,
          run.planes.ImageHeight};
}

void ReplayChanges::After(const ScriptLine& line, const Run& run) {
  if (IsPress(line)) press_ = &line;
  strokeEnded_ = EndsStroke(line, press_);
  const uint64_t made = run.undo.recordsMade;
  const Tops before = tops_;
  tops_ = TopsOf(run);
  if (!(tops_ == before)) HistoryMoved(run, before);
  if (!strokeEnded_) return;
  // A stroke the history could not record is kept: it cannot be undone.
  const bool recorded = tops_.undoTop == made && made != before.undoTop;
  strokeRecords_.push_back(recorded ? made : 0);
  if (!recorded) Changed({0, 0, tops_.width - 1, tops_.height - 1});
}

// Each record that came to the top of a stack holds the pixels its change
// touched. More than one record moving at once, or a new picture size, and
// the whole picture counts as changed.
void ReplayChanges::HistoryMoved(const Run& run, const Tops& before) {
  const UndoHistory& h = run.undo;
  // Rebuilt from both stacks on every move. Each serial on the redo stack is marked undone, and a
  // redone record leaves the set once it is back on the undo stack.
  for (const UndoRecord& record : h.RedoStack) undone_.insert(record.serial);
  for (const UndoRecord& record : h.UndoStack) undone_.erase(record.serial);
  const bool resized = tops_.width != before.width || tops_.height != before.height;
  // A new change empties the redo stack in one step, and that alone does not count as a
  // multi-record move. Undos going from 4 to 5 while redos go from 3 to 0 marks only the new top's
  // rectangle.
  const bool redosCleared = tops_.redos == 0;
  if (resized || Apart(tops_.undos, before.undos) > 1 ||
      (!redosCleared && Apart(tops_.redos, before.redos) > 1)) {
    Changed({0, 0, tops_.width - 1, tops_.height - 1});
    return;
  }
  if (tops_.undoTop != before.undoTop && !h.UndoStack.empty()) Changed(RectOf(h.UndoStack.back()));
  if (tops_.redoTop != before.redoTop && !h.RedoStack.empty()) Changed(RectOf(h.RedoStack.back()));
}

void ReplayChanges::Changed(const PixelRect& rect) {
  if (rect.Empty()) return;
  changed_.push_back(rect);
  // A ninth rectangle merges them all into their union.
  if (changed_.size() <= kMostRects) return;
  PixelRect all;
  for (const PixelRect& r : changed_) all = all.United(r);
  changed_.assign(1, all);
}

std::vector<PixelRect> ReplayChanges::TakeChanged() {
  std::vector<PixelRect> taken;
  taken.swap(changed_);
  return taken;
}

std::vector<bool> ReplayChanges::KeptStrokes() const {
  std::vector<bool> kept;
  kept.reserve(strokeRecords_.size());
  for (const uint64_t serial : strokeRecords_) kept.push_back(!undone_.count(serial));
  return kept;
}

}  // namespace tavik
