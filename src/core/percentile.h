#pragma once
// Percentiles of measured times, for the benchmark reports.
#include <vector>

namespace tavik {

// The nearest-rank percentile: the smallest value that at least `fraction`
// (0 to 1) of the values do not exceed; 1 gives the largest, 0 the
// smallest. `values` must not be empty.
double Percentile(std::vector<double> values, double fraction);

}  // namespace tavik
