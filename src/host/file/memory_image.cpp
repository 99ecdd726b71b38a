/*
 * Holds a picture as three separate red, green and blue byte planes of one size. The constructor
 * and Resize check the size before building planes. ReplaceColors checks each plane's fit before
 * taking it and ignores alpha. Alpha is never stored; PlaneOf makes an all-255 plane for it.
 */
#include "host/file/memory_image.h"

#include <algorithm>
#include <cstring>

#include "host/picture_budget.h"

namespace tavik {

namespace {

// Copies the top-left overlap row by row and fills the rest with 255. For example, 4x3 resized to
// 6x2 copies 4 bytes of rows 0 and 1.
Plane Resized(const Plane& old, int32_t width, int32_t height) {
  Plane plane(width, height, 255);
  const int32_t w = std::min(width, old.width), h = std::min(height, old.height);
  for (int32_t y = 0; y < h; ++y) std::memcpy(plane.Row(y), old.Row(y), static_cast<size_t>(w));
  return plane;
}

}  // namespace

MemoryImage::MemoryImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue) {
  CheckPictureSize(width, height, "The host's new image");
  red_ = Plane(width, height, red);
  green_ = Plane(width, height, green);
  blue_ = Plane(width, height, blue);
}

Plane MemoryImage::PlaneOf(Channel channel) {
  switch (channel) {
    case Channel::Red: return red_;
    case Channel::Green: return green_;
    case Channel::Blue: return blue_;
    case Channel::Alpha: break;
  }
  return Plane(red_.width, red_.height, 255);
}

void MemoryImage::ReplaceColors(const Plane& red, const Plane& green, const Plane& blue,
                                const Plane* /*alpha*/) {
  // All three planes are checked before any of them is assigned.
  for (const Plane* plane : {&red, &green, &blue}) CheckPlaneFits(*plane, Size(), "A colour plane");
  red_ = red;
  green_ = green;
  blue_ = blue;
}

void MemoryImage::Resize(int32_t width, int32_t height) {
  CheckPictureSize(width, height, "The host's resized image");
  red_ = Resized(red_, width, height);
  green_ = Resized(green_, width, height);
  blue_ = Resized(blue_, width, height);
}

}  // namespace tavik
