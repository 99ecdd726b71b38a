/*
 * Turns a strength setting into a string length and moves the stabiliser tip only once the pen
 * pulls the string taut; StartTip sets the tip and length that each later PullTip reads and
 * updates.
 */
#include "engine/stroke_stabiliser.h"

#include <algorithm>
#include <cmath>

namespace tavik {

float StringLength(int32_t strength) {
  const double share =
      double(std::clamp(strength, 0, kMaxStabiliserStrength)) / kMaxStabiliserStrength;
  return static_cast<float>(share * share * kLongestString);
}

void StartTip(StabiliserTip& tip, float x, float y, float length) {
  tip.x = x;
  tip.y = y;
  tip.length = std::isfinite(length) && length > 0 ? length : 0;
}

bool PullTip(StabiliserTip& tip, float x, float y) {
  const double dx = double(tip.x) - x, dy = double(tip.y) - y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(d) || d <= tip.length) return false;  // slack, or no position at all
  const double keep = tip.length / d;                      // the tip ends `length` short of the pen
  // Example: tip (0, 0), length 4, pen (10, 0) gives keep 0.4 and a new tip at (6, 0).
  const float nx = static_cast<float>(x + dx * keep), ny = static_cast<float>(y + dy * keep);
  // A move too small to change a float leaves the tip where it was and counts as no move.
  if (nx == tip.x && ny == tip.y) return false;
  tip.x = nx;
  tip.y = ny;
  return true;
}

}  // namespace tavik
