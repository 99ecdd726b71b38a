#pragma once
// Text that stays readable over two colours at once, such as a slider's
// number over both its bar and its background: one text colour, black or
// white, and, when neither reaches the contrast asked for, a plate behind
// the text.
#include <QColor>

namespace tavik {

// The contrast asked of small text: 4.5 to 1.
constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, 1 to 21, from their relative luminance
// (sRGB channels made linear).
double ContrastRatio(const QColor& a, const QColor& b);

struct ReadableText {
  QColor text;
  bool plate;  // draw plateColor behind the text first
  QColor plateColor;
};

// Black or white, whichever contrasts more with the worse of the two colours
// under the text; a plate in the other one when even that is below
// kReadableContrast.
ReadableText ReadableTextOver(const QColor& first, const QColor& second);

}  // namespace tavik
