/*
 * Reads the context's active pattern from GIMP by name and returns it as a grey Plane. When there
 * is no pattern, or its bytes are short, malformed or of an unhandled depth, the result is an
 * empty Plane.
 */
#include "host/gimp_paper.h"

#include <libgimp/gimp.h>

#include <QImage>

#include "host/image_planes.h"

namespace tavik {

namespace {

// The pattern's bytes as a picture; grey with alpha drops the alpha.
QImage PatternImage(const guint8* bytes, int width, int height, int bpp) {
  switch (bpp) {
    // copy() detaches from bytes, which are freed after this returns.
    case 1: return QImage(bytes, width, height, width, QImage::Format_Grayscale8).copy();
    case 3: return QImage(bytes, width, height, width * 3, QImage::Format_RGB888).copy();
    case 4: return QImage(bytes, width, height, width * 4, QImage::Format_RGBA8888).copy();
    case 2: {
      QImage grey(width, height, QImage::Format_Grayscale8);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          grey.scanLine(y)[x] = bytes[(size_t(y) * width + x) * 2];
      return grey;
    }
    default: return QImage();
  }
}

}  // namespace

Plane GimpPatternGrey() {
  gchar* name = gimp_context_get_pattern();
  if (!name) return Plane();
  gint width = 0, height = 0, bpp = 0, count = 0;
  guint8* bytes = nullptr;
  const bool got = gimp_pattern_get_pixels(name, &width, &height, &bpp, &count, &bytes);
  g_free(name);
  QImage image;
  // The count check stops reads past GIMP's data: a 4 x 4 pattern at 3 bytes per pixel needs at
  // least 48 bytes.
  if (got && bytes && width > 0 && height > 0 && count >= width * height * bpp)
    image = PatternImage(bytes, width, height, bpp);
  g_free(bytes);
  return image.isNull() ? Plane() : GreyPlane(image);
}

}  // namespace tavik
