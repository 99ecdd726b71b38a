/*
 * Paints a one-pixel frame with four one-pixel fills, light top and left first, dark bottom and
 * right after, so dark wins the top-right and bottom-left corners.
 */
#include "widgets/bevel.h"

#include <QPainter>

namespace tavik {

void DrawBevel(QPainter& painter, const QRect& area, const QColor& light, const QColor& dark) {
  // Below two pixels either way nothing is drawn.
  if (area.width() < 2 || area.height() < 2) return;
  painter.fillRect(area.left(), area.top(), area.width(), 1, light);
  painter.fillRect(area.left(), area.top(), 1, area.height(), light);
  painter.fillRect(area.left(), area.bottom(), area.width(), 1, dark);
  painter.fillRect(area.right(), area.top(), 1, area.height(), dark);
}

}  // namespace tavik
