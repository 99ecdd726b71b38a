/*
 * Makes a new GIMP image with one layer from the painting's planes, fills that layer, and opens a
 * display for it. Returns the ids, with display 0 when no window opened.
 */
#include "host/gimp/gimp_new_image.h"

#include <QSize>
#include <vector>

namespace tavik {

GimpShownImage NewGimpImageOf(GimpBackend& gimp, const GimpPainting& planes) {
  const bool alpha = planes[3] != nullptr;
  const std::vector<uint8_t> pixels = InterleavedPixels(planes);
  const auto [image, layer] = gimp.NewImage(QSize(planes[0]->width, planes[0]->height), alpha);
  // The layout must match the alpha the layer was made with, so that the interleaved bytes fill it
  // pixel for pixel.
  gimp.FillNewLayer(layer, alpha ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8, pixels.data());
  const int32_t display = gimp.NewDisplay(image);
  gimp.FlushDisplays();
  return {image, layer, display > 0 ? display : 0};
}

}  // namespace tavik
