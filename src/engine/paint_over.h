#pragma once
// Paint laid over a pixel that may be transparent, in whole numbers.
//
// With the pixel's alpha A and the paint's weight W (0..255 each; W is the
// coverage after paper, profile and opacity), R the colour the pixel would
// take were it opaque and P the colour an empty pixel takes, the exact
// result is alpha a' = a + w (1 - a) and colour (a R + w (1 - a) P) / a'
// (a = A / 255, w = W / 255). In whole numbers, with
//   q = W (255 - A)    the paint's share where the pixel is empty, and
//   d = 255 A + q      which is 65025 a' exactly,
// the alpha is round(d / 255), computed as (d + 127) / 255 (d / 255 is never
// a half, 255 being odd), and each colour round((255 A R + q P) / d) with
// halves up, as (2 (255 A R + q P) + d) / (2 d). Every term fits in 32 bits.
//
// What holds: at A = 255, q = 0, so the colour is R and the alpha 255 (the
// opaque result, exactly); at A = 0 the colour is P and the alpha W exactly,
// so no trace of a transparent pixel's hidden colour shows. W must be above
// 0 (a pixel of weight 0 is left alone), which keeps d above 0.
#include <cstdint>

namespace tavik {

class PaintOver {
 public:
  PaintOver(int alpha, int weight)
      : alpha_(alpha), share_(weight * (255 - alpha)), total_(255 * alpha + share_) {}

  uint8_t Color(int opaqueResult, int paint) const {
    const int numerator = 255 * alpha_ * opaqueResult + share_ * paint;
    return static_cast<uint8_t>((2 * numerator + total_) / (2 * total_));
  }
  uint8_t Alpha() const { return static_cast<uint8_t>((total_ + 127) / 255); }

 private:
  int alpha_;
  int share_;  // q
  int total_;  // d
};

}  // namespace tavik
