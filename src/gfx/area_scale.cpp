/*
 * Precomputes, for each frame column and each frame row, which picture pixels lie under it and how
 * much of each, as spans into flat weight lists built once by the constructor. Remake then makes
 * each frame pixel by a separable sum: RowSums weights picture pixels along one row for each frame
 * column, and Remake weights those rows by the frame row's span and divides by the covered area,
 * rounding. FrameRectOf widens a picture change to the frame pixels that need remaking, and
 * FitFrame picks a frame size that keeps the picture's shape.
 */
#include "gfx/area_scale.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

constexpr int64_t kUnit = 256;  // weights are in 256ths of a picture pixel

// Where frame pixel `o`'s area starts, in 256ths of a picture pixel.
int64_t Boundary(int64_t o, int32_t from, int32_t to) { return o * from * kUnit / to; }

// A frame pixel's value from its weighted sum.
uint8_t Mean(uint64_t sum, uint64_t total) { return uint8_t((sum + total / 2) / total); }

// Lays a colour of the given alpha over white, rounded to nearest: alpha 255 keeps the colour,
// alpha 0 gives 255, and colour 0 at alpha 128 gives 32512 / 255 = 127.
uint8_t OverWhite(uint8_t colour, uint8_t alpha) {
  return uint8_t((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

// Spans appends to the weight vectors while columns_ and rows_ are built. This works only because
// columnWeights_ and rowWeights_ are declared, and so constructed, before them.
AreaScale::AreaScale(int32_t pictureWidth, int32_t pictureHeight, int32_t frameWidth,
                     int32_t frameHeight)
    : pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      columns_(Spans(pictureWidth, frameWidth, columnWeights_)),
      rows_(Spans(pictureHeight, frameHeight, rowWeights_)) {}

// For each of `to` frame pixels, finds the picture pixels between its boundaries and each one's
// overlap, appending the overlaps to weights in order; the overlaps sum to total. From 3 to 2:
// pixel 0 covers 0..384 with weights 256 and 128, and pixel 1 covers 384..768 with weights 128 and
// 256.
std::vector<AreaScale::Span> AreaScale::Spans(int32_t from, int32_t to,
                                              std::vector<uint32_t>& weights) {
  std::vector<Span> spans(size_t(std::max(to, 0)));
  for (int32_t o = 0; o < to; ++o) {
    const int64_t begin = Boundary(o, from, to), end = Boundary(o + 1, from, to);
    Span& span = spans[size_t(o)];
    span.first = int32_t(begin / kUnit);
    span.offset = uint32_t(weights.size());
    span.total = uint32_t(end - begin);
    // Stops at the first picture pixel that starts at or past end, so a boundary that falls
    // exactly on a pixel edge adds no zero weight.
    for (int64_t i = span.first; i * kUnit < end; ++i) {
      const int64_t overlap = std::min(end, (i + 1) * kUnit) - std::max(begin, i * kUnit);
      weights.push_back(uint32_t(overlap));
      ++span.count;
    }
  }
  return spans;
}

PixelRect AreaScale::FrameRectOf(const PixelRect& changed) const {
  if (changed.Empty()) return {};
  // Inclusive picture bounds are scaled to frame pixels and widened by one each way to cover
  // rounding at the edges: with a picture 100 wide and a frame 50 wide, column 10 gives frame
  // columns 4 to 6.
  const int64_t left = int64_t(changed.left) * frameWidth_ / pictureWidth_ - 1;
  const int64_t right = (int64_t(changed.right) + 1) * frameWidth_ / pictureWidth_ + 1;
  const int64_t top = int64_t(changed.top) * frameHeight_ / pictureHeight_ - 1;
  const int64_t bottom = (int64_t(changed.bottom) + 1) * frameHeight_ / pictureHeight_ + 1;
  return {int32_t(std::max<int64_t>(left, 0)), int32_t(std::max<int64_t>(top, 0)),
          int32_t(std::min<int64_t>(right, frameWidth_ - 1)),
          int32_t(std::min<int64_t>(bottom, frameHeight_ - 1))};
}

// The weighted sums along picture row y under the frame columns of rect,
// each channel's after the other's for a column.
void AreaScale::RowSums(const FramePlanes& planes, int32_t y, const PixelRect& rect,
                        std::vector<uint64_t>& sums) const {
  const int channels = planes[3] ? 4 : 3;
  for (int c = 0; c < channels; ++c) {
    const uint8_t* row = planes[size_t(c)]->Row(y);
    for (int32_t x = rect.left; x <= rect.right; ++x) {
      const Span& span = columns_[size_t(x)];
      const uint32_t* weight = columnWeights_.data() + span.offset;
      const uint8_t* pixel = row + span.first;
      uint64_t sum = 0;
      for (int32_t k = 0; k < span.count; ++k) sum += uint64_t(weight[k]) * pixel[k];
      sums[size_t(x - rect.left) * size_t(channels) + size_t(c)] = sum;
    }
  }
}

bool AreaScale::Remake(const FramePlanes& planes, const PixelRect& rect, FrameBytes& frame) const {
  // The frame must hold at least frameWidth_ x frameHeight_ pixels, with frame.width as its row
  // length, since r is clipped only to the scaler's own frame size.
  const PixelRect r = rect.Intersected({0, 0, frameWidth_ - 1, frameHeight_ - 1});
  if (r.Empty()) return false;
  const int channels = planes[3] ? 4 : 3;
  const size_t width = size_t(r.right) - size_t(r.left) + 1;
  std::vector<uint64_t> sums(width * size_t(channels)), totals(width * size_t(channels));
  std::vector<uint8_t> made(width * size_t(frame.channels));
  bool changed = false;
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const Span& rows = rows_[size_t(y)];
    std::fill(totals.begin(), totals.end(), 0);
    // Each picture row under frame row y is summed across the columns, then weighted by its share
    // of the row, so totals holds the two-dimensional weighted sums.
    for (int32_t k = 0; k < rows.count; ++k) {
      RowSums(planes, rows.first + k, r, sums);
      const uint64_t weight = rowWeights_[rows.offset + size_t(k)];
      for (size_t i = 0; i < sums.size(); ++i) totals[i] += weight * sums[i];
    }
    for (size_t x = 0; x < width; ++x) {
      // The block's whole weight, in 256ths squared, which rounds each sum to a mean.
      const uint64_t area = uint64_t(columns_[size_t(r.left) + x].total) * rows.total;
      const uint64_t* sum = totals.data() + x * size_t(channels);
      uint8_t* pixel = made.data() + x * size_t(frame.channels);
      // Without an alpha plane the picture counts as opaque. A 3-channel frame lays the averaged
      // colour over white by the averaged alpha; a 4-channel frame keeps both as they are.
      const uint8_t alpha = channels == 4 ? Mean(sum[3], area) : 255;
      for (int c = 0; c < 3; ++c) {
        const uint8_t colour = Mean(sum[c], area);
        pixel[c] = frame.channels == 4 ? colour : OverWhite(colour, alpha);
      }
      if (frame.channels == 4) pixel[3] = alpha;
    }
    uint8_t* target = frame.Row(y) + size_t(r.left) * size_t(frame.channels);
    // A row whose bytes already match is not written, so the result reports only real changes.
    if (std::memcmp(target, made.data(), made.size()) == 0) continue;
    std::memcpy(target, made.data(), made.size());
    changed = true;
  }
  return changed;
}

FrameSize FitFrame(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth, int32_t boxHeight,
                   bool even) {
  int64_t w = pictureWidth, h = pictureHeight;
  if (w > boxWidth || h > boxHeight) {
    // The side that meets the box first sets the scale.
    if (w * boxHeight >= h * boxWidth) {
      h = (h * boxWidth * 2 + w) / (w * 2);
      w = boxWidth;
    } else {
      w = (w * boxHeight * 2 + h) / (h * 2);
      h = boxHeight;
    }
  }
  // A very thin picture can round a side to 0: 1000 x 1 into a box 100 wide gives a height of 0,
  // raised here to 1.
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
  if (even) {
    // Clearing the low bit rounds down: 7 becomes 6, and 1 is raised to 2.
    w = std::max<int64_t>(w & ~int64_t(1), 2);
    h = std::max<int64_t>(h & ~int64_t(1), 2);
  }
  return {int32_t(w), int32_t(h)};
}

}  // namespace tavik
