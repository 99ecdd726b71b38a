#pragma once
// One write into a GIMP layer as one undo step of its image, through the
// layer's shadow buffer merged with undo. GIMP merges the whole shadow
// over the selection's bounds (the whole layer without a selection), so
// the shadow must hold every pixel there, and weighs it by the selection's
// values. The painting keeps to the painter's selection already, so the
// merge is held to the changed rectangle by selecting just it for the time
// of the write, and the painter's selection is put back afterwards. Only a
// change beyond the image (a layer larger than it), which no selection can
// hold, is written over the selection's bounds, with the painter's
// selection applied by GIMP.
#include <QRect>
#include <cstdint>

#include "host/gimp/gimp_backend.h"
#include "host/gimp/gimp_layer_pixels.h"

namespace tavik {

class GimpLayerWrite {
 public:
  GimpLayerWrite(GimpBackend& gimp, int32_t drawable, const QRect& changed);
  // Puts the painter's selection back (none, if there was none) and ends
  // the undo step.
  ~GimpLayerWrite();
  GimpLayerWrite(const GimpLayerWrite&) = delete;
  GimpLayerWrite& operator=(const GimpLayerWrite&) = delete;

  // The rectangle of the layer the pixels must cover.
  QRect Area() const { return area_; }
  // Writes pixels of Area(), merges them and shows them.
  void Write(const GimpPixelBlock& pixels);

 private:
  GimpBackend& gimp_;
  int32_t drawable_;
  int32_t image_;
  bool selectedChanged_ = false;
  int32_t savedSelection_ = 0;  // the painter's selection kept as a channel, or 0
  QRect area_;
};

}  // namespace tavik
