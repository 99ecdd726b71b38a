#pragma once
// The image's selection in GIMP over the pixels of one layer.
#include <cstdint>

#include "core/plane.h"

namespace tavik {

// The selection's value at each pixel of the layer (0 outside, 255 inside,
// soft values between; 0 where the layer reaches past the image), or an
// empty plane when nothing is selected.
Plane GimpSelectionOverLayer(int32_t drawable);

}  // namespace tavik
