#pragma once
// The GIMP layer the plug-in paints on, named by its drawable id and asked
// afresh at each look: whether it is there, whether its pixels are ones the
// program paints on (RGB or RGBA at any precision), and its size.
#include <QSize>
#include <cstdint>
#include <string>

#include "host/gimp/gimp_backend.h"

namespace tavik {

// The drawable still exists in GIMP (the painter may have deleted it).
bool GimpLayerExists(GimpBackend& gimp, int32_t drawable);

// Why the program cannot paint on the drawable (a layer mask, a channel, a
// group, greyscale, indexed, not 8-bit, over the picture budget), saying
// what to do in GIMP, each in the same words; "" when it can.
std::string WhyGimpLayerCannotBePainted(GimpBackend& gimp, int32_t drawable);

// Raises a RunError with the reason above unless the drawable can be painted on.
void RequirePaintableGimpLayer(GimpBackend& gimp, int32_t drawable);

// The layer's own size in pixels (not the image's).
QSize GimpLayerSize(GimpBackend& gimp, int32_t drawable);

}  // namespace tavik
