#include "engine/spline.h"

namespace tavik {

// Evaluated in double and rounded once to float. At t = 0 every term but
// 2 p1 vanishes exactly, so the result is exactly p1.
float t_Catmull(float t, float p0, float p1, float p2, float p3) {
  const double T = t, a = p0, b = p1, c = p2, d = p3;
  const double linear = (c - a) * T;
  const double square = (2 * a - 5 * b + 4 * c - d) * T * T;
  const double cube = (3 * b - a - 3 * c + d) * T * T * T;
  return static_cast<float>(0.5 * (2 * b + linear + square + cube));
}

}  // namespace tavik
