/*
 * Splits a decoded picture into three byte planes (red, green and blue) in one pass over its rows,
 * reading each pixel as a 32-bit QRgb.
 */
#include "host/colour_split.h"

#include "core/run_error.h"

namespace tavik {

std::array<Plane, 3> SplitColours(const QImage& image) {
  // A null image gives three default-constructed planes.
  if (image.isNull()) return {};
  const bool direct =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
  // Other formats are converted so that every scanline holds one QRgb per pixel. The alpha value
  // is dropped.
  const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
  // A null result from a conversion of a non-null image is reported as memory running out.
  if (pixels.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while reading a picture");
  std::array<Plane, 3> planes{Plane(pixels.width(), pixels.height()),
                              Plane(pixels.width(), pixels.height()),
                              Plane(pixels.width(), pixels.height())};
  const int width = pixels.width(), height = pixels.height();
  for (int y = 0; y < height; ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    uint8_t *r = planes[0].row(y), *g = planes[1].row(y), *b = planes[2].row(y);
    for (int x = 0; x < width; ++x) {
      r[x] = static_cast<uint8_t>(qRed(source[x]));
      g[x] = static_cast<uint8_t>(qGreen(source[x]));
      b[x] = static_cast<uint8_t>(qBlue(source[x]));
    }
  }
  return planes;
}

}  // namespace tavik
