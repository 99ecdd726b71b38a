/*
 * Steps a brush size by one up to 32, and by about an eighth above it, within 1..max.
 */
#include "window/brush_size_steps.h"

#include <algorithm>
#include <cmath>

namespace tavik {

int32_t NextBrushSize(double size, bool up, int32_t max) {
  const int32_t from = std::isfinite(size)
                           ? int32_t(std::clamp(std::nearbyint(size), 1.0, double(kWideSizeMax)))
                           : 1;
  int32_t next = 0;
  if (up) next = from + (from < kSizeSliderMax ? 1 : from / 8);
  else next = from > kSizeSliderMax ? std::max(kSizeSliderMax, from - from / 9) : from - 1;
  return std::clamp(next, 1, std::max(1, max));
}

}  // namespace tavik
