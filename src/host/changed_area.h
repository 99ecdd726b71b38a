#pragma once
// Where a painting changed an image: the smallest rectangle holding every
// pixel whose colour in three planes differs from three others.
#include <QRect>
#include <array>

#include "core/plane.h"

namespace tavik {

// The rectangle of pixels where now differs from before, empty when they
// are equal; the whole of now when the sizes differ.
QRect ChangedArea(const std::array<const Plane*, 3>& now,
                  const std::array<const Plane*, 3>& before);

// The same for one plane.
QRect ChangedArea(const Plane& now, const Plane& before);

// The part of a plane inside rect (which lies within it).
Plane PlanePart(const Plane& plane, const QRect& rect);

// Writes part into plane with its top left at at (the part lies within it).
void PutPart(Plane& plane, const Plane& part, QPoint at);

}  // namespace tavik
