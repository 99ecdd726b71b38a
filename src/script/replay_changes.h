#pragma once
// What each line of a replay did to the painting, told by its undo history:
// every change the painting takes (a stroke, Clear, Get image, an undo or
// a redo) moves a record to the top of one of its stacks, and the record's
// rectangle holds every pixel the change touched.
#include <cstdint>
#include <set>
#include <vector>

#include "app/run.h"
#include "core/pixel_rect.h"
#include "script/script_parser.h"

namespace tavik {

class ReplayChanges {
 public:
  // Looks at the run after each line it ran.
  void After(const ScriptLine& line, const Run& run);

  // The last line finished a stroke on the canvas.
  bool StrokeEnded() const { return strokeEnded_; }
  int Strokes() const { return int(strokeRecords_.size()); }

  // The picture's rectangles changed since the last call; a few at most
  // (more are joined into one).
  std::vector<PixelRect> TakeChanged();

  // A change (a stroke or another) has been undone.
  bool AnyUndone() const { return !undone_.empty(); }

  // Per finished stroke, in order: whether the painting still holds it (it
  // was not undone, or was redone) as far as the lines so far tell.
  std::vector<bool> KeptStrokes() const;

 private:
  struct Tops {
    size_t undos = 0, redos = 0;
    uint64_t undoTop = 0, redoTop = 0;
    int32_t width = 0, height = 0;
    bool operator==(const Tops&) const = default;
  };
  static Tops TopsOf(const Run& run);
  void Changed(const PixelRect& rect);
  void HistoryMoved(const Run& run, const Tops& before);

  const ScriptLine* press_ = nullptr;  // the stroke's press, as lines point into the journal
  bool strokeEnded_ = false;
  Tops tops_;
  std::vector<uint64_t> strokeRecords_;  // per stroke, its record's serial (0: none)
  std::set<uint64_t> undone_;            // serials undone and not redone
  std::vector<PixelRect> changed_;
};

}  // namespace tavik
