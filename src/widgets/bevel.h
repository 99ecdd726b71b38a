#pragma once
// The one-pixel bevel of the button and slider controls: the light colour on
// the top and left edges, the dark one on the bottom and right edges. A sunken
// look is the same bevel with the colours swapped.
#include <QColor>
#include <QRect>

class QPainter;

namespace tavik {

void DrawBevel(QPainter& painter, const QRect& area, const QColor& light, const QColor& dark);

}  // namespace tavik
