/*
 * Finds the smallest rectangle of pixels that differ between two sets of byte planes, and copies
 * rectangles out of and into a plane. The public ChangedArea overloads wrap one or three planes
 * into spans and pass them to ChangedPart. ChangedPart first trims unchanged rows from the top and
 * bottom with RowDiffers, then widens a column range over the remaining rows with
 * ColumnsThatDiffer. PlanePart and PutPart copy row by row without checking bounds, so the caller
 * must keep the rectangle inside the plane.
 */
#include "host/changed_area.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace tavik {

namespace {

using Planes = std::span<const Plane* const>;

bool SameSize(const Plane& a, const Plane& b) { return a.width == b.width && a.height == b.height; }

bool RowDiffers(Planes now, Planes before, int32_t y) {
  for (size_t c = 0; c < now.size(); ++c)
    if (std::memcmp(now[c]->Row(y), before[c]->Row(y), size_t(now[c]->width)) != 0) return true;
  return false;
}

// The first and one past the last column where row y differs.
std::pair<int32_t, int32_t> ColumnsThatDiffer(Planes now, Planes before, int32_t y) {
  const int32_t width = now[0]->width;
  // Starting at width and 0 lets a row with no difference leave the running min and max untouched.
  int32_t first = width, end = 0;
  for (size_t c = 0; c < now.size(); ++c) {
    const uint8_t *a = now[c]->Row(y), *b = before[c]->Row(y);
    const auto left = std::mismatch(a, a + width, b).first - a;
    if (left == width) continue;
    // The scan from the right always stops, because left < width proves a differing column at or
    // after left. For example, with width 5 and only column 2 differing, left is 2 and right goes
    // 5, 4, 3, giving end 3.
    int32_t right = width;
    while (a[right - 1] == b[right - 1]) --right;
    first = std::min(first, int32_t(left));
    end = std::max(end, right);
  }
  return {first, end};
}

// Each plane of now is compared with the plane of before at its place.
QRect ChangedPart(Planes now, Planes before) {
  // Both callers pass at least one plane, so now[0] exists.
  const Plane& shape = *now[0];
  // If any plane's size differs from the first plane of now, the rows cannot be compared, so the
  // whole of that plane is reported.
  for (size_t c = 0; c < now.size(); ++c)
    if (!SameSize(*now[c], shape) || !SameSize(*before[c], shape))
      return QRect(0, 0, shape.width, shape.height);
  int32_t top = 0, bottom = shape.height;
  while (top < bottom && !RowDiffers(now, before, top)) ++top;
  while (bottom > top && !RowDiffers(now, before, bottom - 1)) --bottom;
  if (top == bottom) return QRect();
  int32_t left = shape.width, right = 0;
  for (int32_t y = top; y < bottom; ++y) {
    const auto [first, end] = ColumnsThatDiffer(now, before, y);
    left = std::min(left, first);
    right = std::max(right, end);
  }
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

QRect ChangedArea(const std::array<const Plane*, 3>& now,
                  const std::array<const Plane*, 3>& before) {
  return ChangedPart(now, before);
}

QRect ChangedArea(const Plane& now, const Plane& before) {
  const Plane* const a[] = {&now};
  const Plane* const b[] = {&before};
  return ChangedPart(a, b);
}

Plane PlanePart(const Plane& plane, const QRect& rect) {
  Plane part(rect.width(), rect.height());
  for (int32_t y = 0; y < rect.height(); ++y)
    std::memcpy(part.Row(y), plane.Row(rect.y() + y) + rect.x(), size_t(rect.width()));
  return part;
}

void PutPart(Plane& plane, const Plane& part, QPoint at) {
  for (int32_t y = 0; y < part.height; ++y)
    std::memcpy(plane.Row(at.y() + y) + at.x(), part.Row(y), size_t(part.width));
}

}  // namespace tavik
