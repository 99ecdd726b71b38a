#pragma once
// The backdrop of a GIMP layer: what GIMP shows under and over it, over
// the layer's own area, read afresh at each call and never written.
#include <cstdint>

#include "core/backdrop.h"
#include "host/gimp/gimp_backend.h"

namespace tavik {

// The layer's backdrop; empty when no other visible layer lies under or
// over it. Where the layer reaches past the image, nothing shows on either
// side.
Backdrop ReadGimpBackdrop(GimpBackend& gimp, int32_t layer);

}  // namespace tavik
