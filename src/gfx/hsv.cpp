/*
 * Converts between RGB in 0 to 1 and HSV with hue in degrees in [0, 360), clamping inputs to range
 * and giving zeros for non-finite ones.
 */
#include "gfx/hsv.h"

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Any angle in degrees to [0, 360).
double WrapDegrees(double h) {
  double wrapped = std::fmod(h, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped >= 360.0 ? 0.0 : wrapped;  // -1e-20 + 360 rounds to 360
}

// Hue in degrees of a colour whose largest channel exceeds its smallest by
// delta > 0.
double HueOf(double r, double g, double b, double max, double delta) {
  double sector;
  // The sector is measured from the largest channel, and in red's sector it can be negative: r 1,
  // g 0, b 0.5 gives -0.5, so -30 degrees wraps to 330.
  if (max == r) sector = (g - b) / delta;
  else if (max == g) sector = 2.0 + (b - r) / delta;
  else sector = 4.0 + (r - g) / delta;
  return WrapDegrees(60.0 * sector);
}

}  // namespace

void RGB_To_HSV(float r, float g, float b, float& h, float& s, float& v) {
  if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b)) {
    h = s = v = 0;
    return;
  }
  const double rr = Clamp01(r), gg = Clamp01(g), bb = Clamp01(b);
  const double max = std::max({rr, gg, bb});
  const double delta = max - std::min({rr, gg, bb});
  v = static_cast<float>(max);
  s = max > 0 ? static_cast<float>(delta / max) : 0.0f;
  // Grey has no hue and black has no saturation; both are reported as 0.
  h = delta > 0 ? static_cast<float>(HueOf(rr, gg, bb, max, delta)) : 0.0f;
}

void HSV_To_RGB(float& r, float& g, float& b, float h, float s, float v) {
  if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(v)) {
    r = g = b = 0;
    return;
  }
  const double ss = Clamp01(s), vv = Clamp01(v);
  const double sector = WrapDegrees(h) / 60.0;
  // Keeps the index within the table's six rows. Each row places v, the rising t, the falling q
  // and the minimum p for one 60-degree sector: h 90, s 1, v 1 gives sector 1.5, row 1, so (0.5,
  // 1, 0).
  const int i = std::min(static_cast<int>(sector), 5);
  const double f = sector - i;
  const double p = vv * (1 - ss);
  const double q = vv * (1 - ss * f);        // falling channel
  const double t = vv * (1 - ss * (1 - f));  // rising channel
  const double rgb[6][3] = {{vv, t, p}, {q, vv, p}, {p, vv, t}, {p, q, vv}, {t, p, vv}, {vv, p, q}};
  r = static_cast<float>(Clamp01(rgb[i][0]));
  g = static_cast<float>(Clamp01(rgb[i][1]));
  b = static_cast<float>(Clamp01(rgb[i][2]));
}

}  // namespace tavik
