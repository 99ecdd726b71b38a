/*
 * Builds a layer's Backdrop from what GIMP composites under and over it. Each side is read once
 * over the part of the layer inside the image and spread into four planes the layer's size. The
 * layer look is read only when some side holds pixels.
 */
#include "host/gimp/gimp_backdrop.h"

#include <QRect>
#include <cstddef>
#include <vector>

namespace tavik {

namespace {

// One side over the layer's area, all four planes, transparent where the
// image does not reach; empty when nothing visible lies there.
std::array<Plane, 4> ReadSide(GimpBackend& gimp, int32_t layer, GimpStackSide side,
                              const QRect& area, const QRect& inImage) {
  std::array<Plane, 4> planes;
  // A layer wholly outside the image gets empty planes without asking GIMP.
  if (inImage.isEmpty()) return planes;
  const std::vector<uint8_t> rgba = gimp.VisibleLayers(layer, side, inImage);
  // A reply of any other size, including the empty one given when no visible layer lies on that
  // side, leaves that side empty.
  if (rgba.size() != size_t(inImage.width()) * size_t(inImage.height()) * 4) return planes;
  for (Plane& plane : planes) plane = Plane(area.width(), area.height());
  // This is where the image part starts inside the layer: a layer at x = -10 gets at.x() = 10.
  const QPoint at = inImage.topLeft() - area.topLeft();
  const uint8_t* pixel = rgba.data();
  for (int32_t y = 0; y < inImage.height(); ++y)
    for (int32_t x = 0; x < inImage.width(); ++x)
      for (Plane& plane : planes) plane.At(at.x() + x, at.y() + y) = *pixel++;
  return planes;
}

}  // namespace

Backdrop ReadGimpBackdrop(GimpBackend& gimp, int32_t layer) {
  const GimpLayerFacts facts = gimp.LayerFacts(layer);
  const QRect area(facts.offsets, facts.size);
  // The layer's rectangle is clipped to the image.
  const QRect inImage = area & QRect(QPoint(), gimp.ImageSize(gimp.ImageOf(layer)));
  Backdrop backdrop;
  backdrop.under = ReadSide(gimp, layer, GimpStackSide::Under, area, inImage);
  backdrop.over = ReadSide(gimp, layer, GimpStackSide::Over, area, inImage);
  if (!backdrop.Empty()) backdrop.look = gimp.LayerLookOf(layer);
  return backdrop;
}

}  // namespace tavik
