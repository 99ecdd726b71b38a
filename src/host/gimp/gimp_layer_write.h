#pragma once
// One write into a GIMP layer as one undo step of its image, through the
// layer's shadow buffer merged with undo. GIMP merges the whole shadow
// over the selection's bounds (the whole layer without a selection), so
// the shadow must hold every pixel there: without a selection of the
// painter's, the merge is held to the changed rectangle by selecting just
// it for the time of the write; with one, the write covers its bounds and
// GIMP keeps the painting inside it, as for any filter.
#include <QRect>
#include <cstdint>

#include "host/gimp/gimp_backend.h"
#include "host/gimp/gimp_layer_pixels.h"

namespace tavik {

class GimpLayerWrite {
 public:
  GimpLayerWrite(GimpBackend& gimp, int32_t drawable, const QRect& changed);
  // Ends the undo step and takes the selection back to none, if it was so.
  ~GimpLayerWrite();
  GimpLayerWrite(const GimpLayerWrite&) = delete;
  GimpLayerWrite& operator=(const GimpLayerWrite&) = delete;

  // The rectangle of the layer the pixels must cover.
  QRect area() const { return area_; }
  // Writes pixels of area(), merges them and shows them.
  void write(const GimpPixelBlock& pixels);

 private:
  GimpBackend& gimp_;
  int32_t drawable_;
  int32_t image_;
  bool selectedChanged_ = false;
  QRect area_;
};

}  // namespace tavik
