#pragma once
// The layer's pixels as the program paints them, at any precision of
// GIMP's: the colours (and alpha, where the layer has it) read as 8-bit
// non-linear RGB(A), and a send that writes only the pixels the painting
// changed, converted to the layer's own layout, so that every other pixel
// keeps its exact value.
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/plane.h"
#include "host/gimp/gimp_backend.h"

namespace tavik {

// The painting's planes: red, green, blue, and alpha or null (an opaque
// canvas has none).
using GimpPainting = std::array<const Plane*, 4>;

// The layer's red, green and blue planes and, for a layer with alpha, its
// alpha plane (empty without), read a band of rows at a time (no
// whole-layer copy beside the planes).
std::array<Plane, 4> ReadGimpLayerColors(GimpBackend& gimp, int32_t layer, QSize size, bool alpha);

// Pixels of a rectangle of the layer, ready to write.
struct GimpPixelBlock {
  GimpPixelLayout layout = GimpPixelLayout::Layer;
  std::vector<uint8_t> bytes;
};

// The layer's pixels over area with the painting in them: each pixel whose
// 8-bit colour (or, on a layer with alpha and a painting with an alpha
// plane, alpha) differs from the planes' (planes of area's size, their top
// left at area's) becomes theirs, with the painting's alpha, or opaque when it has none;
// every other pixel keeps the bytes it has in the layer now. With painted
// (a plane of area's size), only the pixels it marks (non-zero) may
// change: the rest stay as GIMP has them, whatever the planes hold there.
// Nothing when no pixel differs.
std::optional<GimpPixelBlock> PaintedGimpPixels(GimpBackend& gimp, int32_t layer, const QRect& area,
                                                bool alpha, const GimpPainting& planes,
                                                const Plane* painted = nullptr);

// The planes as 8-bit RGB pixels, or RGBA when the painting has alpha, for
// a layer just made.
std::vector<uint8_t> InterleavedPixels(const GimpPainting& planes);

}  // namespace tavik
