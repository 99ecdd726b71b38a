#include "gfx/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

}  // namespace

void t_smoothblit(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint32_t* bits,
                  int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t extentX,
                  int32_t extentY, int32_t zw, int32_t zh, int32_t stride, float zoom) {
  BlitZoomedPart(r, g, b, x1, y1, x2, y2, extentX - 1, extentY - 1, zw, zh, zoom,
                 {bits, stride, std::min(zw, stride), zh, 0, 0});
}

void BlitZoomedPart(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, int32_t width, int32_t height, int32_t zw,
                    int32_t zh, float zoom, const SurfacePart& part) {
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

  if (zoom == 1.0f) {
    for (int64_t zy = rows.first; zy < rows.end; ++zy) {
      const size_t src = static_cast<size_t>(zy) * width + static_cast<size_t>(cols.first);
      InterleaveRow(r + src, g + src, b + src, surfaceRow(zy), count);
    }
    return;
  }

  thread_local std::vector<int32_t> columnSource;
  columnSource.resize(size_t(count));
  for (int32_t i = 0; i < count; ++i)
    columnSource[size_t(i)] = SourceIndex(cols.first + i, zoom, width - 1);

  int32_t previousRow = -1;
  for (int64_t zy = rows.first; zy < rows.end; ++zy) {
    uint32_t* out = surfaceRow(zy);
    const int32_t iy = SourceIndex(zy, zoom, height - 1);
    if (iy == previousRow) {  // a magnified row repeats the one above
      std::memcpy(out, out - rowStride, sizeof(uint32_t) * size_t(count));
      continue;
    }
    previousRow = iy;
    const size_t src = static_cast<size_t>(iy) * width;
    const uint8_t *rr = r + src, *gg = g + src, *bb = b + src;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t ix = columnSource[size_t(i)];
      out[i] = Pixel(rr[ix], gg[ix], bb[ix]);
    }
  }
}

}  // namespace tavik
