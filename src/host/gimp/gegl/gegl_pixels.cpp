/*
 * Moves a QRect of pixels between a GeglBuffer and a packed byte array in a given babl format.
 */
#include "host/gimp/gegl/gegl_pixels.h"

namespace tavik {

GeglRectangle GeglRect(const QRect& rect) {
  return GeglRectangle{rect.x(), rect.y(), rect.width(), rect.height()};
}

void GetPixels(GeglBuffer* buffer, const QRect& rect, const Babl* format, uint8_t* bytes) {
  const GeglRectangle area = GeglRect(rect);
  // The row stride is the width times the format's pixel size, so rows are packed. The scale of
  // 1.0 reads at full size.
  gegl_buffer_get(buffer, &area, 1.0, format, bytes,
                  rect.width() * babl_format_get_bytes_per_pixel(format), GEGL_ABYSS_NONE);
}

void SetPixels(GeglBuffer* buffer, const QRect& rect, const Babl* format, const uint8_t* bytes) {
  const GeglRectangle area = GeglRect(rect);
  gegl_buffer_set(buffer, &area, 0, format, bytes,
                  rect.width() * babl_format_get_bytes_per_pixel(format));
  // Flushed right after the set, so the write is not left pending in the buffer.
  gegl_buffer_flush(buffer);
}

}  // namespace tavik
