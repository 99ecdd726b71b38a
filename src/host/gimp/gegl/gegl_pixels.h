#pragma once
// The GEGL steps both GIMPs' backends share: pixels read from and written
// into a layer's GeglBuffer, rows packed, in a babl format. GIMP 2.10 and
// GIMP 3 both hand their layers to plug-ins as GEGL 0.4 buffers.
#include <gegl.h>

#include <QRect>
#include <cstdint>

namespace tavik {

GeglRectangle GeglRect(const QRect& rect);

// Reads rect of the buffer into bytes; outside the buffer reads zeros.
void GetPixels(GeglBuffer* buffer, const QRect& rect, const Babl* format, uint8_t* bytes);

// Writes bytes into rect of the buffer and flushes it.
void SetPixels(GeglBuffer* buffer, const QRect& rect, const Babl* format, const uint8_t* bytes);

}  // namespace tavik
