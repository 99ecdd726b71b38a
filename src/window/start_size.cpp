#include "window/start_size.h"

#include <algorithm>

namespace tavik {

QSize ClientRoom(const QRect& available, QMargins frame, int32_t menuHeight) {
  const QRect room = available.marginsRemoved(frame);
  return QSize(std::max(1, room.width()), std::max(1, room.height() - menuHeight));
}

StartSize StartClientSize(int32_t imageWidth, int32_t imageHeight, QSize room) {
  if (imageWidth <= room.width() && imageHeight <= room.height())
    return {imageWidth, imageHeight, true};
  return {std::min(imageWidth, room.width()), std::min(imageHeight, room.height()), false};
}

QPoint CanvasStart(QSize canvasFrame, QSize paletteFrame, int32_t gap, const QRect& available) {
  const int32_t pairWidth = canvasFrame.width() + gap + paletteFrame.width();
  const int32_t pairHeight = std::max(canvasFrame.height(), paletteFrame.height());
  return QPoint(available.left() + std::max(0, (available.width() - pairWidth) / 2),
                available.top() + std::max(0, (available.height() - pairHeight) / 2));
}

}  // namespace tavik
