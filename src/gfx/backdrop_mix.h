#pragma once
// The colour the canvas shows at a pixel of a layer with a backdrop: the
// layer mixed with what is under it as GIMP mixes its layer modes, then
// the layers over it on top, in 8-bit non-linear values with their alpha.
//
// Normal, multiply, addition and subtract mix in linear light; screen,
// overlay, difference and hard light mix the stored values; darken and
// lighten are the same either way. All of them then composite in linear
// light, a legacy mode all in stored values. Normal spreads over what is
// transparent under it (the alpha of the two together); the other modes
// show only where something is under them, with its alpha (as GIMP's
// default composite modes). The layers over it are one normal layer.
#include <cstddef>
#include <cstdint>

#include "core/backdrop.h"

namespace tavik {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

// A stored 8-bit value in linear light (the sRGB curve), and back, rounded
// to the nearest stored value; exact at 0 and 1.
float LinearOf(uint8_t stored);
uint8_t StoredOf(float linear);

// The layer's pixel, its alpha times the look's opacity, mixed with the
// pixel under it.
Rgba8 MixLayer(Rgba8 layer, Rgba8 under, const LayerLook& look);

// What shows at `at` (an index into the backdrop's planes) for the layer's
// pixel there: mixed with the under side, the over side on top. Without an
// under side the layer shows at its opacity as a normal layer does.
Rgba8 ShownPixel(Rgba8 layer, const Backdrop& backdrop, size_t at);

}  // namespace tavik
