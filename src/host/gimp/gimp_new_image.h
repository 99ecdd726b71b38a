#pragma once
// A painting put into GIMP as a new image: one layer holding it, with
// alpha when the painting has an alpha plane, shown in a display of its own
// where GIMP has windows. No undo step: the image is new.
#include <cstdint>

#include "host/gimp/gimp_backend.h"
#include "host/gimp/gimp_layer_pixels.h"

namespace tavik {

struct GimpShownImage {
  int32_t image = 0, layer = 0;
  int32_t display = 0;  // 0 in a GIMP without windows
};

GimpShownImage NewGimpImageOf(GimpBackend& gimp, const GimpPainting& planes);

}  // namespace tavik
