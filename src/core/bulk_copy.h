#pragma once
// Copies of large blocks of plane memory. Past a quarter of a megabyte a
// copy streams past the cache (non-temporal stores): the destination is not
// read before it is written, and the cache keeps what the run works on.
// Smaller copies are plain memcpy.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tavik {

#ifdef __SSE2__
#include <emmintrin.h>
#endif

inline constexpr size_t kStreamingCopyBytes = size_t(256) << 10;

// Copies n bytes to `to` and, when alsoTo is not null, to alsoTo as well,
// reading them once.
inline void BulkCopy(uint8_t* to, uint8_t* alsoTo, const uint8_t* from, size_t n) {
  size_t i = 0;
#ifdef __SSE2__
  const auto misalignment = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p) & 15; };
  if (n >= kStreamingCopyBytes && (!alsoTo || misalignment(to) == misalignment(alsoTo))) {
    for (; misalignment(to + i) != 0; ++i) {
      to[i] = from[i];
      if (alsoTo) alsoTo[i] = from[i];
    }
    for (; i + 64 <= n; i += 64) {
      __m128i v[4];
      for (int k = 0; k < 4; ++k)
        v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 16 * k));
      for (int k = 0; k < 4; ++k)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 16 * k), v[k]);
      if (!alsoTo) continue;
      for (int k = 0; k < 4; ++k)
        _mm_stream_si128(reinterpret_cast<__m128i*>(alsoTo + i + 16 * k), v[k]);
    }
    _mm_sfence();
  }
#endif
  std::memcpy(to + i, from + i, n - i);
  if (alsoTo) std::memcpy(alsoTo + i, from + i, n - i);
}

// Rows of width bytes from one plane's memory to another's, and to a second
// destination laid out like the first when alsoTo is not null.
struct RowCopy {
  uint8_t* to;
  uint8_t* alsoTo;
  size_t toStride;
  const uint8_t* from;
  size_t fromStride;
  size_t width;
  int32_t rows;
};

inline void CopyRows(const RowCopy& c) {
  if (c.width == c.toStride && c.width == c.fromStride) {  // one run of memory
    BulkCopy(c.to, c.alsoTo, c.from, c.width * static_cast<size_t>(c.rows));
    return;
  }
  for (int32_t i = 0; i < c.rows; ++i)
    BulkCopy(c.to + i * c.toStride, c.alsoTo ? c.alsoTo + i * c.toStride : nullptr,
             c.from + i * c.fromStride, c.width);
}

}  // namespace tavik
