#pragma once
// Number conversions: round (nearest integer, an exact half going to the
// even neighbour, as std::nearbyint in the default rounding mode), floor,
// and clamping a wide integer into a 32-bit range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/run_error.h"

namespace tavik {

inline double RoundHalfEven(double v) { return std::nearbyint(v); }

// A number to a 32-bit integer, rounded with ties to even: out of range, or
// not a number, is an overflow error.
inline int32_t ToLong(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw RunError(errors::Overflow, "Overflow");
  return static_cast<int32_t>(r);
}

// floor() taken to an integer of the range the caller then clamps; values far
// outside the image fold to the nearest representable end.
inline int64_t FloorToInt(double v) {
  if (!(v == v)) return 0;
  if (v < -4.0e18) return static_cast<int64_t>(-4.0e18);
  if (v > 4.0e18) return static_cast<int64_t>(4.0e18);
  return static_cast<int64_t>(std::floor(v));
}

// v within lo..hi, as a 32-bit integer.
inline int32_t ClampTo(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

}  // namespace tavik
