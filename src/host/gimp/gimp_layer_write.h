#pragma once
// One send into a GIMP layer as one undo step of its image, through the
// layer's shadow buffer merged with undo, a box at a time. GIMP merges the
// whole shadow over the selection's bounds (the whole layer without a
// selection), keeps that much in the undo step, and weighs the pixels by
// the selection's values. The painting keeps to the painter's selection
// already, so each merge is held to its box by selecting just the box for
// the time of the write, and the painter's selection is put back
// afterwards. The selection's changes are kept out of the undo step (GIMP's
// undo frozen for them): the step holds the boxes' pixels only. Only a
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
  // Starts the undo step and keeps the painter's selection aside.
  GimpLayerWrite(GimpBackend& gimp, int32_t drawable);
  // Puts the painter's selection back (none, if there was none) and ends
  // the undo step.
  ~GimpLayerWrite();
  GimpLayerWrite(const GimpLayerWrite&) = delete;
  GimpLayerWrite& operator=(const GimpLayerWrite&) = delete;

  // Selects the box changed (layer coordinates) for the next write and
  // gives the rectangle of the layer the pixels must cover: the box, or
  // the selection's bounds for a box beyond the image; empty when the
  // selection misses the layer there.
  QRect Select(const QRect& changed);
  // Writes pixels of the rectangle Select gave, merges them and shows them.
  void Write(const QRect& area, const GimpPixelBlock& pixels);

 private:
  // Changes the selection with GIMP's undo frozen: none of it in the step.
  template <typename Change>
  void Unrecorded(Change change);
  void PutPaintersSelectionBack();

  GimpBackend& gimp_;
  int32_t drawable_;
  int32_t image_;
  bool hadSelection_ = false;
  bool selected_ = false;       // a box of ours is the selection now
  int32_t savedSelection_ = 0;  // the painter's selection kept as a channel, or 0
};

}  // namespace tavik
