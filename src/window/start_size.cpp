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

}  // namespace tavik
