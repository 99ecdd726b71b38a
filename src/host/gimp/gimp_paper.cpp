/*
 * Turns GIMP's active pattern into a grey plane. The pattern's raw bytes become a QImage by their
 * bytes per pixel, and GreyPlane converts that image; a missing, short or unknown pattern gives an
 * empty plane.
 */
#include "host/gimp/gimp_paper.h"

#include <QImage>

#include "host/image_planes.h"

namespace tavik {

namespace {

// The pattern's bytes as a picture; grey with alpha drops the alpha.
QImage PatternImage(const uint8_t* bytes, int width, int height, int bpp) {
  // The stride passed is width times bytes per pixel, so rows are taken as tightly packed.
  switch (bpp) {
    // copy() detaches the picture from bytes, which QImage only borrows and which die with the
    // pattern.
    case 1: return QImage(bytes, width, height, width, QImage::Format_Grayscale8).copy();
    case 3: return QImage(bytes, width, height, width * 3, QImage::Format_RGB888).copy();
    case 4: return QImage(bytes, width, height, width * 4, QImage::Format_RGBA8888).copy();
    case 2: {
      QImage grey(width, height, QImage::Format_Grayscale8);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) grey.scanLine(y)[x] = bytes[(size_t(y) * width + x) * 2];
      return grey;
    }
    default: return QImage();
  }
}

}  // namespace

Plane GimpPatternGrey(GimpBackend& gimp) {
  const GimpPatternPixels pattern = gimp.ActivePattern();
  // In 64 bits so that a large width × height × bpp cannot overflow before it is compared with the
  // byte count.
  const int64_t size = int64_t{pattern.width} * pattern.height * pattern.bytesPerPixel;
  QImage image;
  if (pattern.width > 0 && pattern.height > 0 && int64_t(pattern.bytes.size()) >= size)
    image =
        PatternImage(pattern.bytes.data(), pattern.width, pattern.height, pattern.bytesPerPixel);
  // A null image (bad size, too few bytes, or an unknown bpp) becomes the empty plane.
  return image.isNull() ? Plane() : GreyPlane(image);
}

}  // namespace tavik
