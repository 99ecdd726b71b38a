#pragma once
// The layer's pixels as the program paints them, at any precision of
// GIMP's: the colours read as 8-bit non-linear RGB, and a send that writes
// only the pixels the painting changed, converted to the layer's own
// layout, so that every other pixel keeps its exact value.
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/plane.h"
#include "host/gimp/gimp_backend.h"

namespace tavik {

// The layer's three colour planes, read a band of rows at a time (no
// whole-layer copy beside the planes). Alpha is read only where the layer
// has it, and not kept.
std::array<Plane, 3> ReadGimpLayerColours(GimpBackend& gimp, int32_t layer, QSize size,
                                          bool alpha);

// Pixels of a rectangle of the layer, ready to write.
struct GimpPixelBlock {
  GimpPixelLayout layout = GimpPixelLayout::Layer;
  std::vector<uint8_t> bytes;
};

// The layer's pixels over area with the painting in them: each pixel whose
// 8-bit colour differs from the planes' (whole planes of the layer's size)
// becomes theirs, opaque; every other pixel keeps the bytes it has in the
// layer now. Nothing when no pixel differs.
std::optional<GimpPixelBlock> PaintedGimpPixels(GimpBackend& gimp, int32_t layer,
                                                const QRect& area, bool alpha,
                                                const std::array<const Plane*, 3>& planes);

// The planes as 8-bit RGB pixels, for a layer just made.
std::vector<uint8_t> InterleavedRgb(const std::array<const Plane*, 3>& planes);

}  // namespace tavik
