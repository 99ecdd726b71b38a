/*
 * Computes the palette window's top-left corner from the owner's frame and the screen area.
 * PaletteBeside picks a side, PaletteAfterOwnerChange follows the owner and falls back to
 * PaletteBeside on overlap, and both end in KeptOnScreen.
 */
#include "palette/palette_place.h"

#include <algorithm>

namespace tavik {

namespace {

// QRect's right() is inclusive, so the last start is high - length + 1. For a frame longer than
// the screen, max pins it to low: low 0, high 99, length 120 gives 0.
int ClampStart(int start, int length, int low, int high) {
  return std::clamp(start, low, std::max(low, high - length + 1));
}

}  // namespace

QPoint PaletteBeside(const QRect& ownerFrame, QSize paletteFrame, const QRect& screen) {
  const int roomRight = screen.right() - ownerFrame.right() - kPaletteGap;
  const int roomLeft = ownerFrame.left() - screen.left() - kPaletteGap;
  const int width = paletteFrame.width();
  int left = ownerFrame.right() + 1 + kPaletteGap;
  // With roomRight 100, roomLeft 150 and width 200, neither side fits, so it goes left, the
  // roomier side, and KeptOnScreen then clamps it.
  if (roomRight < width && (roomLeft >= width || roomLeft > roomRight))
    left = ownerFrame.left() - kPaletteGap - width;
  return KeptOnScreen(QPoint(left, ownerFrame.top()), paletteFrame, screen);
}

QPoint PaletteAfterOwnerChange(const QRect& paletteFrame, const QRect& ownerBefore,
                               const QRect& ownerAfter, const QRect& screen) {
  const bool right = paletteFrame.left() > ownerBefore.right();
  const int dx =
      right ? ownerAfter.right() - ownerBefore.right() : ownerAfter.left() - ownerBefore.left();
  QPoint at = paletteFrame.topLeft() + QPoint(dx, ownerAfter.top() - ownerBefore.top());
  at = KeptOnScreen(at, paletteFrame.size(), screen);
  if (QRect(at, paletteFrame.size()).intersects(ownerAfter))
    at = PaletteBeside(ownerAfter, paletteFrame.size(), screen);
  return at;
}

QPoint KeptOnScreen(QPoint topLeft, QSize paletteFrame, const QRect& screen) {
  return QPoint(ClampStart(topLeft.x(), paletteFrame.width(), screen.left(), screen.right()),
                ClampStart(topLeft.y(), paletteFrame.height(), screen.top(), screen.bottom()));
}

}  // namespace tavik
