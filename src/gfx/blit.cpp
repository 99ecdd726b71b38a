#include "gfx/blit.h"

#include "gfx/backdrop_mix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavik {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

inline uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b) {
  return kOpaque | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// One row at zoom 1: interleaves the three planes into pixels.
void InterleaveRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint32_t* out,
                   int32_t count) {
  int32_t i = 0;
#ifdef __SSE2__
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  for (; i + 16 <= count; i += 16) {
    const __m128i vr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
    const __m128i vg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i bgLo = _mm_unpacklo_epi8(vb, vg), bgHi = _mm_unpackhi_epi8(vb, vg);
    const __m128i raLo = _mm_unpacklo_epi8(vr, alpha), raHi = _mm_unpackhi_epi8(vr, alpha);
    __m128i* dst = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(bgLo, raLo));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(bgLo, raLo));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(bgHi, raHi));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(bgHi, raHi));
  }
#endif
  for (; i < count; ++i) out[i] = Pixel(r[i], g[i], b[i]);
}

// Image index shown at surface position s, within 0..last.
inline int32_t SourceIndex(int64_t s, double zoom, int32_t last) {
  const double v = std::floor(static_cast<double>(s) / zoom);
  return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(last)));
}

struct Span {
  int64_t first, end;  // zoomed positions, end exclusive
};

// The zoomed positions that show lo..hi - 1, clipped to 0..limit - 1 and to
// the part's first .. first + size - 1.
Span SurfaceSpan(int32_t lo, int32_t hi, float zoom, int32_t limit, int64_t partFirst,
                 int32_t partSize) {
  const double first = std::floor(static_cast<double>(lo) * zoom);
  const double end = std::ceil(static_cast<double>(hi) * zoom);
  const auto clipped = [&](double v) {
    return std::clamp(static_cast<int64_t>(std::clamp(v, 0.0, double(limit))), partFirst,
                      partFirst + partSize);
  };
  return {clipped(first), clipped(end)};
}

struct Planes {
  const uint8_t *r, *g, *b;
  BlitOverlays overlays;
};

// One surface row with overlays: the pixels of an image row over the
// checkerboard of screen row screenY, the outline dashed. The checker's
// column is stepped along, not divided per pixel.
// edgeRow: the outline over the row's source columns, or null.
void BlitOverlayRow(const Planes& p, size_t rowStart, const uint8_t* edgeRow,
                    const int32_t* columnSource, int32_t count, int64_t screenX, int64_t screenY,
                    uint32_t* out) {
  static_assert(kCheckerSide == 8, "the checker's shift");
  const bool oddRow = ((screenY >> 3) & 1) != 0;
  const uint8_t* alpha = p.overlays.alpha;
  for (int32_t i = 0; i < count; ++i) {
    const size_t column = size_t(columnSource ? columnSource[i] : i);
    const size_t at = rowStart + column;
    if (edgeRow && edgeRow[column]) {
      out[i] = DashPixel(screenX + i, screenY);
    } else if (p.overlays.backdrop) {
      out[i] = OverlaidColor(p.r[at], p.g[at], p.b[at], p.overlays, at, screenX + i, screenY);
    } else if (alpha) {
      const bool dark = (((screenX + i) >> 3) & 1) != oddRow;
      out[i] = PixelOver(p.r[at], p.g[at], p.b[at], alpha[at], dark ? kCheckerDark : kCheckerLight);
    } else {
      out[i] = Pixel(p.r[at], p.g[at], p.b[at]);
    }
  }
}

// Zoomed out, a screen pixel stands for a block of image pixels, and
// showing only the one it samples would drop most of a one-pixel outline:
// the outline shows on the screen pixel wherever it passes through the
// block. Marks, at each sampled column, whether the outline passes through
// the block of screen row zy and that column's screen pixel.
class ShrunkOutline {
 public:
  // Sized once; a row clears only the columns it reads, not the image's
  // whole width.
  ShrunkOutline(const uint8_t* edge, int32_t width, int32_t height, float zoom)
      : edge_(edge),
        width_(width),
        height_(height),
        zoom_(zoom),
        rows_(size_t(width)),
        marks_(size_t(width)) {}

  const uint8_t* Row(int64_t zy, const int32_t* columnSource, int64_t firstColumn, int32_t count) {
    const int32_t top = SourceIndex(zy, zoom_, height_ - 1);
    const int32_t end = BlockEnd(zy, top, height_);
    const int32_t left = columnSource[0];
    const int32_t right = BlockEnd(firstColumn + count - 1, columnSource[count - 1], width_);
    std::fill(rows_.begin() + left, rows_.begin() + right, uint8_t(0));
    for (int32_t y = top; y < end; ++y) {
      const uint8_t* row = edge_ + size_t(y) * width_;
      for (int32_t x = left; x < right; ++x) rows_[size_t(x)] |= row[x];
    }
    for (int32_t i = 0; i < count; ++i) {
      const int32_t from = columnSource[i];
      const int32_t to = BlockEnd(firstColumn + i, from, width_);
      uint8_t mark = 0;
      for (int32_t x = from; x < to; ++x) mark |= rows_[size_t(x)];
      marks_[size_t(from)] = mark;
    }
    return marks_.data();
  }

 private:
  // The end (exclusive) of the image pixels screen position s stands for,
  // from first on: at least one, never past limit.
  int32_t BlockEnd(int64_t s, int32_t first, int32_t limit) const {
    const double next = std::floor(static_cast<double>(s + 1) / zoom_);
    return static_cast<int32_t>(std::clamp(next, double(first) + 1, double(limit)));
  }

  const uint8_t* edge_;
  int32_t width_, height_;
  float zoom_;
  std::vector<uint8_t> rows_, marks_;
};

}  // namespace

uint8_t CheckerGrey(int64_t screenX, int64_t screenY) {
  const bool dark = (((screenX >> 3) + (screenY >> 3)) & 1) != 0;  // floored, as the rows
  return dark ? kCheckerDark : kCheckerLight;
}

uint32_t DashPixel(int64_t screenX, int64_t screenY) {
  static_assert(kDashLength == 4, "the dash's shift");
  return ((screenX + screenY) >> 2) & 1 ? Pixel(255, 255, 255) : Pixel(0, 0, 0);
}

uint32_t PixelOver(uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint8_t k) {
  const auto over = [a, k](int c) { return uint8_t((a * c + (255 - a) * k + 127) / 255); };
  return Pixel(over(r), over(g), over(b));
}

uint32_t OverlaidColor(uint8_t r, uint8_t g, uint8_t b, const BlitOverlays& overlays, size_t at,
                       int64_t screenX, int64_t screenY) {
  const uint8_t a = overlays.alpha ? overlays.alpha[at] : uint8_t(255);
  if (!overlays.backdrop) {
    if (!overlays.alpha) return Pixel(r, g, b);
    return PixelOver(r, g, b, a, CheckerGrey(screenX, screenY));
  }
  const Rgba8 shown = ShownPixel({r, g, b, a}, *overlays.backdrop, at);
  if (shown.a == 255) return Pixel(shown.r, shown.g, shown.b);
  return PixelOver(shown.r, shown.g, shown.b, shown.a, CheckerGrey(screenX, screenY));
}

void t_smoothblit(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint32_t* bits, int32_t x1,
                  int32_t y1, int32_t x2, int32_t y2, int32_t extentX, int32_t extentY, int32_t zw,
                  int32_t zh, int32_t stride, float zoom) {
  BlitZoomedPart(r, g, b, x1, y1, x2, y2, extentX - 1, extentY - 1, zw, zh, zoom,
                 {bits, stride, std::min(zw, stride), zh, 0, 0});
}

void BlitZoomedPart(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, int32_t width, int32_t height, int32_t zw, int32_t zh,
                    float zoom, const SurfacePart& part, const BlitOverlays& overlays) {
  if (!(zoom > 0) || !std::isfinite(zoom) || width <= 0 || height <= 0) return;
  const Span cols = SurfaceSpan(x1, x2, zoom, zw, part.originX, part.width);
  const Span rows = SurfaceSpan(y1, y2, zoom, zh, part.originY, part.height);
  if (cols.end <= cols.first || rows.end <= rows.first) return;
  const size_t rowStride = static_cast<size_t>(part.stride);
  const int32_t count = static_cast<int32_t>(cols.end - cols.first);
  const auto surfaceRow = [&](int64_t zy) {
    return part.bits + static_cast<size_t>(zy - part.originY) * rowStride +
           static_cast<size_t>(cols.first - part.originX);
  };

  const Planes planes{r, g, b, overlays};
  const bool overlaid = overlays.Any();
  const int64_t screenLeft = cols.first - part.originX + part.screenX;
  const auto screenRow = [&](int64_t zy) { return zy - part.originY + part.screenY; };

  if (zoom == 1.0f) {
    for (int64_t zy = rows.first; zy < rows.end; ++zy) {
      if (overlaid) {
        const size_t start = size_t(zy) * width + size_t(cols.first);
        BlitOverlayRow(planes, start, overlays.edge ? overlays.edge + start : nullptr, nullptr,
                       count, screenLeft, screenRow(zy), surfaceRow(zy));
        continue;
      }
      const size_t src = static_cast<size_t>(zy) * width + static_cast<size_t>(cols.first);
      InterleaveRow(r + src, g + src, b + src, surfaceRow(zy), count);
    }
    return;
  }

  thread_local std::vector<int32_t> columnSource;
  columnSource.resize(size_t(count));
  for (int32_t i = 0; i < count; ++i)
    columnSource[size_t(i)] = SourceIndex(cols.first + i, zoom, width - 1);

  std::optional<ShrunkOutline> shrunk;
  if (overlays.edge && zoom < 1.0f) shrunk.emplace(overlays.edge, width, height, zoom);
  int32_t previousRow = -1;
  int64_t previousBand = -1;  // the screen row, where overlays show
  for (int64_t zy = rows.first; zy < rows.end; ++zy) {
    uint32_t* out = surfaceRow(zy);
    const int32_t iy = SourceIndex(zy, zoom, height - 1);
    // The checkerboard changes every kCheckerSide screen rows, the dashes
    // every row.
    const int64_t band = overlays.edge                         ? screenRow(zy)
                         : overlays.alpha || overlays.backdrop ? screenRow(zy) >> 3
                                                               : 0;
    if (iy == previousRow && band == previousBand) {  // a magnified row repeats the one above
      std::memcpy(out, out - rowStride, sizeof(uint32_t) * size_t(count));
      continue;
    }
    previousRow = iy;
    previousBand = band;
    const size_t src = static_cast<size_t>(iy) * width;
    if (overlaid) {
      const uint8_t* edgeRow = shrunk ? shrunk->Row(zy, columnSource.data(), cols.first, count)
                               : overlays.edge ? overlays.edge + src
                                               : nullptr;
      BlitOverlayRow(planes, src, edgeRow, columnSource.data(), count, screenLeft, screenRow(zy),
                     out);
      continue;
    }
    const uint8_t *rr = r + src, *gg = g + src, *bb = b + src;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t ix = columnSource[size_t(i)];
      out[i] = Pixel(rr[ix], gg[ix], bb[ix]);
    }
  }
}

}  // namespace tavik
