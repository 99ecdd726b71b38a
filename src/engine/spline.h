#pragma once

namespace tavik {

// Uniform Catmull-Rom spline value at parameter t of the piece that runs from
// p1 (t = 0) to p2 (t = 1):
//   0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 + (3 p1 - p0 - 3 p2 + p3) t^3)
float t_Catmull(float t, float p0, float p1, float p2, float p3);

}  // namespace tavik
