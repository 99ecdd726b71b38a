#include "engine/preview_batch.h"

#include <algorithm>
#include <utility>

#include "engine/segment_compositing.h"
#include "engine/stamp.h"

namespace tavik {

namespace {

PixelRect Ordered(const PixelRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

PreviewBatch::PreviewBatch(const EngineContext& ctx) : ctx_(ctx), compositor_(PreviewTarget, ctx) {}

void PreviewBatch::BeginStep(float x1, float y1, float x2, float y2) {
  if (count_ == kCapacity) Flush();
  const CanvasPlanes& p = ctx_.planes;
  const float size = ctx_.tools.SizeSetting;
  Step& step = steps_[count_++];
  step.area = SegmentArea(x1, y1, x2, y2, size, p.ImageWidth, p.ImageHeight);
  step.show = SegmentShowRect(x1, y1, x2, y2, size, ctx_.Zoom);
  if (step.show) step.show = Ordered(*step.show);
}

void PreviewBatch::BeforeStamp(float x, float y, float w, float v, float s) {
  if (count_ < 2) return;  // no earlier line waits
  const CanvasPlanes& p = ctx_.planes;
  // The footprint costs nothing; when it reaches an earlier area, the
  // stamp's exact changes (a second walk over it) decide.
  if (!ReachesEarlierSteps(AAcpenFootprint(x, y, w, p.ImageWidth, p.ImageHeight))) return;
  const PixelRect changed =
      AAcpenChanges(p.FXBuffer.Data(), x, y, w, v, s, p.ImageWidth, p.ImageHeight);
  if (ReachesEarlierSteps(changed)) FlushFirst(count_ - 1);
}

bool PreviewBatch::ReachesEarlierSteps(const PixelRect& changed) const {
  static constexpr std::pair<int32_t, int32_t> kReaders[] = {{0, 0}, {1, 1}, {-1, -1}};
  const size_t readers = ctx_.tools.GelShading > 0 ? 3 : 1;
  const PixelRect current =
      compositor_.WeightStaysPositive() ? steps_[count_ - 1].area : PixelRect{};
  for (size_t r = 0; r < readers; ++r) {
    const PixelRect reached = changed.Shifted(kReaders[r].first, kReaders[r].second);
    for (size_t i = 0; i + 1 < count_; ++i)
      if (!current.Contains(reached.Intersected(steps_[i].area))) return true;
  }
  return false;
}

// The union is composited in bands of rows between the areas' top and
// bottom edges: within a band the same areas hold every row, so the merged
// column intervals are worked out once a band.
void PreviewBatch::CompositeUnion(size_t count) const {
  std::array<int32_t, 2 * kCapacity> edges;  // first rows of bands, and ends
  size_t edgeCount = 0;
  for (size_t i = 0; i < count; ++i) {
    if (steps_[i].area.Empty()) continue;
    edges[edgeCount++] = steps_[i].area.top;
    edges[edgeCount++] = steps_[i].area.bottom + 1;
  }
  std::sort(edges.begin(), edges.begin() + edgeCount);
  for (size_t e = 0; e + 1 < edgeCount; ++e) {
    const int32_t top = edges[e], bottom = edges[e + 1] - 1;
    if (top > bottom) continue;
    std::array<Interval, kCapacity> intervals;
    const size_t n = MergedColumns(count, top, intervals);
    for (int32_t y = top; y <= bottom; ++y)
      for (size_t k = 0; k < n; ++k)
        compositor_.CompositeRow(y, intervals[k].first, intervals[k].last);
  }
}

// The column intervals of row y covered by the first count areas, merged
// where they overlap or touch, left to right.
size_t PreviewBatch::MergedColumns(size_t count, int32_t y,
                                   std::array<Interval, kCapacity>& merged) const {
  std::array<Interval, kCapacity> row;
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) {
    const PixelRect& a = steps_[i].area;
    if (a.Empty() || y < a.top || y > a.bottom) continue;
    size_t k = n++;
    for (; k > 0 && row[k - 1].first > a.left; --k) row[k] = row[k - 1];  // kept in order
    row[k] = {a.left, a.right};
  }
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    if (m > 0 && row[i].first <= merged[m - 1].last + 1)
      merged[m - 1].last = std::max(merged[m - 1].last, row[i].last);
    else merged[m++] = row[i];
  }
  return m;
}

void PreviewBatch::FlushFirst(size_t count) {
  if (count == 0) return;
  CompositeUnion(count);
  std::optional<PixelRect> shown;
  for (size_t i = 0; i < count; ++i)
    if (steps_[i].show) shown = shown ? shown->United(*steps_[i].show) : *steps_[i].show;
  if (shown) ctx_.hooks.ShowPreview(shown->left, shown->top, shown->right, shown->bottom);
  std::move(steps_.begin() + count, steps_.begin() + count_, steps_.begin());
  count_ -= count;
}

}  // namespace tavik
