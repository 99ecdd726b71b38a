#pragma once
// A rectangle of image pixels with both corners included: columns
// left..right, rows top..bottom. Empty when left > right or top > bottom.
#include <algorithm>
#include <cstdint>

namespace tavik {

struct PixelRect {
  int32_t left = 0, top = 0, right = -1, bottom = -1;

  bool Empty() const { return left > right || top > bottom; }

  // True when every pixel of r (none, if r is empty) lies in this rectangle.
  bool Contains(const PixelRect& r) const {
    return r.Empty() || (r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom);
  }

  PixelRect Intersected(const PixelRect& r) const {
    return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
            std::min(bottom, r.bottom)};
  }

  // The bounding box of both; an empty rectangle adds nothing.
  PixelRect United(const PixelRect& r) const {
    if (r.Empty()) return *this;
    if (Empty()) return r;
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
            std::max(bottom, r.bottom)};
  }

  // Moved by (dx, dy). Meant for rectangles inside an image, far from the
  // ends of the integer range.
  PixelRect Shifted(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  bool operator==(const PixelRect&) const = default;
};

}  // namespace tavik
