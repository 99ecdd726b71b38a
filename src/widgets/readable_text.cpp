/*
 * Picks black or white text the way the WCAG contrast rule does: each sRGB channel is made linear,
 * the channels are weighted into relative luminance, and the lighter luminance plus 0.05 is
 * divided by the darker plus 0.05, taken against both background colours.
 */
#include "widgets/readable_text.h"

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  // A channel of 128 gives about 0.216.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double WorseContrast(const QColor& text, const QColor& first, const QColor& second) {
  return std::min(ContrastRatio(text, first), ContrastRatio(text, second));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // White on black gives 1.05 / 0.05 = 21, the top; equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ReadableText ReadableTextOver(const QColor& first, const QColor& second) {
  const QColor black(0, 0, 0), white(255, 255, 255);
  const double onBlack = WorseContrast(black, first, second);
  const double onWhite = WorseContrast(white, first, second);
  // On a tie the text is black.
  const QColor text = onBlack >= onWhite ? black : white;
  const bool plate = std::max(onBlack, onWhite) < kReadableContrast;
  return {text, plate, text == black ? white : black};
}

}  // namespace tavik
