#include "engine/stamp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavik {

// The stamp is walked row by row. In each row the pixels within w - 0.5 of
// the centre form one solid run that takes the full value without a square
// root; only the one-pixel ring around the radius measures its distance.
// AAcpen, AAcpenChanges and AAcpenFootprint share that walk, so what they
// report is exactly what AAcpen writes.

namespace {

// One stamp in pixel-index space: pixel (i, j) is sampled at (i + 0.5,
// j + 0.5), so its distance from the centre is |(i, j) - (cx, cy)|.
struct Disc {
  double cx = 0, cy = 0;
  double outer = 0;  // w + 0.5: the value reaches 0 here
  double inner = 0;  // w - 0.5: full value up to here
  float full = 0;    // v * s limited to 0..255
  uint8_t fullByte = 0;
  PixelRect box;  // rows and columns it may touch, clipped to the buffer
};

// The integers k with |k - centre| < reach, clipped to 0 .. limit - 1;
// first > last when there are none.
void OpenInterval(double centre, double reach, int32_t limit, int32_t& first, int32_t& last) {
  first = static_cast<int32_t>(std::clamp(std::floor(centre - reach) + 1, 0.0, double(limit)));
  last = static_cast<int32_t>(std::clamp(std::ceil(centre + reach) - 1, -1.0, double(limit - 1)));
}

bool MakeGeometry(float x, float y, float w, int32_t width, int32_t height, Disc& disc) {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w)) || !(w > 0)) return false;
  if (width <= 0 || height <= 0) return false;
  disc.cx = double(x) - 0.5;
  disc.cy = double(y) - 0.5;
  disc.outer = double(w) + 0.5;
  disc.inner = double(w) - 0.5;
  OpenInterval(disc.cx, disc.outer, width, disc.box.left, disc.box.right);
  OpenInterval(disc.cy, disc.outer, height, disc.box.top, disc.box.bottom);
  return !disc.box.Empty();
}

bool MakeDisc(float x, float y, float w, float v, float s, int32_t width, int32_t height,
              Disc& disc) {
  if (!MakeGeometry(x, y, w, width, height, disc)) return false;
  if (!(std::isfinite(v) && std::isfinite(s))) return false;
  disc.full = static_cast<float>(std::clamp(double(v) * double(s), 0.0, 255.0));
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): in 0..255, as exact as the stamp's values
  disc.fullByte = static_cast<uint8_t>(disc.full + 0.5f);
  return disc.fullByte > 0;  // else every value of the stamp rounds to 0
}

// Columns first..last of one row lie within the outer radius, and
// solidFirst..solidLast (a part of them, possibly none) within the inner one.
struct RowSpan {
  int32_t first = 0, last = -1;
  int32_t solidFirst = 0, solidLast = -1;
  double dy2 = 0;  // squared distance of the row from the centre
};

// floor(v) and ceil(v) limited to lo..hi, without a library call: the
// value is clamped first, so the conversion to an integer is safe.
int32_t FloorWithin(double v, int32_t lo, int32_t hi) {
  const double c = std::clamp(v, double(lo), double(hi));
  const int32_t i = static_cast<int32_t>(c);
  return c < i ? i - 1 : i;
}

int32_t CeilWithin(double v, int32_t lo, int32_t hi) {
  const double c = std::clamp(v, double(lo), double(hi));
  const int32_t i = static_cast<int32_t>(c);
  return c > i ? i + 1 : i;
}

RowSpan SpanOfRow(const Disc& disc, int32_t j) {
  RowSpan span;
  const double dy = j - disc.cy;
  span.dy2 = dy * dy;
  const double outer2 = disc.outer * disc.outer - span.dy2;
  if (!(outer2 > 0)) return span;
  const double half = std::sqrt(outer2);
  const int32_t left = disc.box.left, right = disc.box.right;
  span.first = FloorWithin(disc.cx - half, left - 1, right) + 1;
  span.last = CeilWithin(disc.cx + half, left, right + 1) - 1;
  const double inner2 = disc.inner * disc.inner - span.dy2;
  if (disc.inner > 0 && inner2 >= 0) {
    const double solidHalf = std::sqrt(inner2);
    span.solidFirst = CeilWithin(disc.cx - solidHalf, span.first, span.last + 1);
    span.solidLast = FloorWithin(disc.cx + solidHalf, span.first - 1, span.last);
  }
  return span;
}

// The value on the anti-aliased ring; no branches, so the square roots of
// neighbouring pixels overlap.
uint8_t EdgeValue(const Disc& disc, int32_t i, double dy2) {
  const double dx = i - disc.cx;
  const double edge = std::min(std::max(disc.outer - std::sqrt(dx * dx + dy2), 0.0), 1.0);
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): non-negative, and the stamp's values are exact
  return static_cast<uint8_t>(disc.full * static_cast<float>(edge) + 0.5f);
}

// Hands every pixel of the stamp to the sink: sink.Pixel(j, i, value) on the
// ring and sink.Solid(j, first, last, value) for each solid run.
template <class Sink>
void WalkDisc(const Disc& disc, Sink& sink) {
  for (int32_t j = disc.box.top; j <= disc.box.bottom; ++j) {
    const RowSpan span = SpanOfRow(disc, j);
    if (span.first > span.last) continue;
    const bool solid = span.solidFirst <= span.solidLast;
    const int32_t leftRingEnd = solid ? span.solidFirst - 1 : span.last;
    for (int32_t i = span.first; i <= leftRingEnd; ++i)
      sink.Pixel(j, i, EdgeValue(disc, i, span.dy2));
    if (!solid) continue;
    sink.Solid(j, span.solidFirst, span.solidLast, disc.fullByte);
    for (int32_t i = span.solidLast + 1; i <= span.last; ++i)
      sink.Pixel(j, i, EdgeValue(disc, i, span.dy2));
  }
}

// Keeps the larger of the coverage and the stamp's value.
struct MaxWriter {
  uint8_t* buffer;
  int32_t width;
  uint8_t* Row(int32_t j) const { return buffer + static_cast<size_t>(j) * width; }
  void Pixel(int32_t j, int32_t i, uint8_t value) {
    uint8_t& c = Row(j)[i];
    c = std::max(c, value);
  }
  void Solid(int32_t j, int32_t first, int32_t last, uint8_t value) {
    uint8_t* p = Row(j);
    int32_t i = first;
#ifdef __SSE2__
    const __m128i raised = _mm_set1_epi8(static_cast<char>(value));
    for (; i + 15 <= last; i += 16) {
      __m128i* at = reinterpret_cast<__m128i*>(p + i);
      _mm_storeu_si128(at, _mm_max_epu8(_mm_loadu_si128(at), raised));
    }
#endif
    for (; i <= last; ++i) p[i] = std::max(p[i], value);
  }
};

// Collects the bounding box of the pixels MaxWriter would raise.
struct ChangeFinder {
  const uint8_t* buffer;
  int32_t width;
  PixelRect changed;
  const uint8_t* Row(int32_t j) const { return buffer + static_cast<size_t>(j) * width; }
  void Note(int32_t j, int32_t first, int32_t last) {
    changed = changed.United(PixelRect{first, j, last, j});
  }
  void Pixel(int32_t j, int32_t i, uint8_t value) {
    if (value > Row(j)[i]) Note(j, i, i);
  }
  void Solid(int32_t j, int32_t first, int32_t last, uint8_t value) {
    const uint8_t* p = Row(j);
    while (first <= last && p[first] >= value) ++first;
    while (last >= first && p[last] >= value) --last;
    if (first <= last) Note(j, first, last);
  }
};

}  // namespace

void AAcpen(uint8_t* buffer, float x, float y, float w, float v, float s, int32_t width,
            int32_t height) {
  Disc disc;
  if (!buffer || !MakeDisc(x, y, w, v, s, width, height, disc)) return;
  MaxWriter writer{buffer, width};
  WalkDisc(disc, writer);
}

PixelRect AAcpenFootprint(float x, float y, float w, int32_t width, int32_t height) {
  Disc disc;
  if (!MakeGeometry(x, y, w, width, height, disc)) return PixelRect{};
  return disc.box;
}

PixelRect AAcpenChanges(const uint8_t* buffer, float x, float y, float w, float v, float s,
                        int32_t width, int32_t height) {
  Disc disc;
  if (!buffer || !MakeDisc(x, y, w, v, s, width, height, disc)) return PixelRect{};
  ChangeFinder finder{buffer, width, PixelRect{}};
  WalkDisc(disc, finder);
  return finder.changed;
}

}  // namespace tavik
