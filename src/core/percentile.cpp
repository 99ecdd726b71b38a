/*
 * Computes a nearest-rank percentile by partial selection.
 */
#include "core/percentile.h"

#include <algorithm>
#include <cmath>

namespace tavik {

double Percentile(std::vector<double> values, double fraction) {
  // 10 values at 0.5 give rank 5, index 4: the fifth smallest. Fraction 0 gives rank 0, which is
  // clamped to the smallest value.
  const size_t rank = static_cast<size_t>(std::ceil(fraction * double(values.size())));
  const size_t index = std::clamp<size_t>(rank, 1, values.size()) - 1;
  // Only reorders the by-value copy.
  std::nth_element(values.begin(), values.begin() + index, values.end());
  return values[index];
}

}  // namespace tavik
