/*
 * Gives the outline's radius and the rectangles its drawing touches, and paints the circles and
 * the stabiliser string with the painter's state saved and restored. OutlineBounds unites the
 * circle's box with the padded box of the string, so a caller can repaint just what was drawn.
 */
#include "window/brush_outline.h"

#include <QPainter>
#include <cmath>

namespace tavik {

float BrushOutlineRadius(float sizeSetting, float zoom) {
  const float radius = sizeSetting * zoom;
  // Non-finite products and radii up to the crosshair's half width, 8, give 0: no circle.
  if (!std::isfinite(radius) || radius <= kCrosshairHalfWidth) return 0;
  return radius;
}

QRect BrushOutlineBounds(QPointF at, float radius) {
  const double reach = double(radius) + 3;  // both circles and their antialiasing
  // toAlignedRect rounds outward: radius 10 at (5.5, 5.5) spans -7.5..18.5 and becomes -8..19.
  return QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void DrawBrushOutline(QPainter& painter, QPointF at, float radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
  painter.drawEllipse(at, radius, radius);
  painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
  // One pixel smaller, the light circle lies just inside the dark one.
  painter.drawEllipse(at, radius - 1, radius - 1);
  painter.restore();
}

void DrawStabiliserString(QPainter& painter, QPointF tip, QPointF pointer) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, 160), 3));
  painter.drawLine(tip, pointer);
  painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
  painter.drawLine(tip, pointer);
  painter.setBrush(QColor(0, 0, 0, 200));
  painter.drawEllipse(tip, 2, 2);  // the tip, even when the circle is left out
  painter.restore();
}

QRect OutlineBounds(QPointF pointer, QPointF centre, float radius) {
  QRect bounds;
  // Uniting with an empty QRect gives the other rectangle, so the result stays empty only when
  // neither part is drawn.
  if (radius > 0) bounds = BrushOutlineBounds(centre, radius);
  if (centre != pointer) {
    // The 4-pixel margin covers the 3-pixel pen and the tip's 2-pixel dot.
    const QRectF string = QRectF(centre, pointer).normalized().adjusted(-4, -4, 4, 4);
    bounds |= string.toAlignedRect();
  }
  return bounds;
}

}  // namespace tavik
