#pragma once
// The brush outline: a circle around the crosshair as large as the largest
// stamp a stroke can lay there, Size image pixels of radius at the current
// zoom. It is drawn on the canvas widget over the picture, never into the
// planes, and left out when it would hide inside the crosshair.
#include <QPointF>
#include <QRect>

class QPainter;

namespace tavik {

// Half the crosshair pointer's width in window pixels: a smaller circle
// would sit inside it.
constexpr float kCrosshairHalfWidth = 8;

// The outline's radius in window pixels: Size × Zoom, or 0 (no circle) when
// that is not larger than the crosshair.
float BrushOutlineRadius(float sizeSetting, float zoom);

// What drawing the outline of that radius about the point touches.
QRect BrushOutlineBounds(QPointF at, float radius);

// A dark circle with a light one just inside it, seen on any picture.
void DrawBrushOutline(QPainter& painter, QPointF at, float radius);

// While a stabilised stroke trails the pointer, the outline sits at the tip
// where paint goes, and a thin string joins it to the pointer.
void DrawStabiliserString(QPainter& painter, QPointF tip, QPointF pointer);

// What the outline at `centre` of that radius (0: none) and the string from
// it to the pointer touch; empty when nothing is drawn.
QRect OutlineBounds(QPointF pointer, QPointF centre, float radius);

}  // namespace tavik
