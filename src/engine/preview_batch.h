#pragma once
// The preview compositing of one DrawBrush call, done once per pixel.
//
// The preview's rule: every line of a call composites its own area into the
// preview planes with the coverage laid so far, and shows it. A pixel's
// preview is thus set by the last line whose area holds it. As long as no
// later stamp changes coverage that pixel reads, compositing it once at the
// end of the call gives the same value. The batch therefore collects the
// lines' areas, composites their exact union once (row by row, merged column
// intervals; pixels of the bounding box in no area stay untouched) and shows
// the bounding box of the lines' show rectangles once. The screen shows the
// preview planes, so showing pixels no line wrote changes nothing on it.
//
// Contract: BeginStep is called for each line before its stamps, and
// BeforeStamp before each stamp, with the stamp's arguments. When a stamp
// would change the coverage read by a pixel of an earlier line's area outside
// the current line's area, the earlier lines are flushed first (composited
// and shown), as the rule would have left them by then. A pixel
// reads its own coverage and, with the gel on, that of its two diagonal
// neighbours (x - 1, y - 1) and (x + 1, y + 1). Flush ends the call.
//
// A pixel whose weight a is 0 is not written, so under the rule it keeps the
// result of the last composite that painted it. Coverage only rises (a stamp
// keeps the larger value), so while a painted pixel stays painted
// (RowCompositor::WeightStaysPositive) that is still the last composite.
// Otherwise any change read by a pixel of an earlier line's area flushes,
// inside the current line's area or not.
#include <array>
#include <cstddef>
#include <optional>

#include "core/pixel_rect.h"
#include "engine/engine_context.h"
#include "engine/row_compositor.h"

namespace tavik {

class PreviewBatch {
 public:
  explicit PreviewBatch(const EngineContext& ctx);

  // A line from (x1, y1) to (x2, y2) begins: the area RenderSegment would
  // composite for it joins the batch.
  void BeginStep(float x1, float y1, float x2, float y2);

  // A stamp with these AAcpen arguments is about to be laid for the current
  // line.
  void BeforeStamp(float x, float y, float w, float v, float s);

  // Composites and shows every line collected.
  void Flush() { FlushFirst(count_); }

 private:
  struct Step {
    PixelRect area;                 // clipped to the image
    std::optional<PixelRect> show;  // corners ordered
  };
  static constexpr size_t kCapacity = 16;  // a call has at most 11 lines
  struct Interval {
    int32_t first, last;
  };

  bool ReachesEarlierSteps(const PixelRect& changed) const;
  void CompositeUnion(size_t count) const;
  size_t MergedColumns(size_t count, int32_t y, std::array<Interval, kCapacity>& merged) const;
  void FlushFirst(size_t count);

  const EngineContext ctx_;         // a bundle of references: cheap to keep
  const RowCompositor compositor_;  // the call's settings, read once
  std::array<Step, kCapacity> steps_{};
  size_t count_ = 0;
};

}  // namespace tavik
