/*
 * Does the geometry for the canvas window's first size and place, with no state. ClientRoom
 * removes the frame allowance and menu bar from the available area. StartClientSize and
 * CanvasOnScreen both keep the client within that room.
 */
#include "window/start_size.h"

#include <algorithm>

namespace tavik {

QSize ClientRoom(const QRect& available, QMargins frame, int32_t menuHeight) {
  const QRect room = available.marginsRemoved(frame);
  // Never below 1 pixel, even when frame and menu take the whole area.
  return QSize(std::max(1, room.width()), std::max(1, room.height() - menuHeight));
}

StartSize StartClientSize(int32_t imageWidth, int32_t imageHeight, QSize room) {
  // An 800x600 picture in a 1900x1000 room keeps its size at 100 %; a 2000x600 one gets 1900x600
  // and is fitted.
  if (imageWidth <= room.width() && imageHeight <= room.height())
    return {imageWidth, imageHeight, true};
  return {std::min(imageWidth, room.width()), std::min(imageHeight, room.height()), false};
}

namespace {

// start within low..high so that length fits; at low when it cannot.
int32_t Within(int32_t start, int32_t length, int32_t low, int32_t high) {
  // When length exceeds high - low, the upper bound falls to low and start ends there: start 50,
  // length 500, low 0, high 300 give 0. It also never hands clamp an upper bound below its lower.
  return std::clamp(start, low, std::max(low, high - length));
}

}  // namespace

QRect CanvasOnScreen(const QRect& canvas, QMargins frame, int32_t menuHeight,
                     const QRect& available) {
  const QSize room = ClientRoom(available, frame, menuHeight);
  const int32_t w = std::clamp(canvas.width(), 1, room.width());
  const int32_t h = std::clamp(canvas.height(), 1, room.height());
  // The right end must leave room for the client width and the right frame, the left end for the
  // left frame.
  const int32_t x = Within(canvas.x(), w + frame.right(), available.left() + frame.left(),
                           available.left() + available.width());
  // Below the client go the menu bar and the bottom frame as well.
  const int32_t y = Within(canvas.y(), h + menuHeight + frame.bottom(),
                           available.top() + frame.top(), available.top() + available.height());
  return QRect(x, y, w, h);
}

QPoint CanvasStart(QSize canvasFrame, QSize paletteFrame, int32_t gap, const QRect& available) {
  const int32_t pairWidth = canvasFrame.width() + gap + paletteFrame.width();
  const int32_t pairHeight = std::max(canvasFrame.height(), paletteFrame.height());
  // A pair wider or taller than the area starts at its left or top edge rather than beyond it.
  return QPoint(available.left() + std::max(0, (available.width() - pairWidth) / 2),
                available.top() + std::max(0, (available.height() - pairHeight) / 2));
}

}  // namespace tavik
