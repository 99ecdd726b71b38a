#include "host/gimp/gimp_layer_write.h"

namespace tavik {

GimpLayerWrite::GimpLayerWrite(GimpBackend& gimp, int32_t drawable, const QRect& changed)
    : gimp_(gimp), drawable_(drawable), image_(gimp.ImageOf(drawable)) {
  gimp_.UndoGroupStart(image_);
  const QRect inImage = changed.translated(gimp_.LayerFacts(drawable).offsets);
  // A selection holds only pixels inside the image: a change beyond it
  // (a layer larger than the image) is written with the whole layer.
  if (QRect(QPoint(), gimp_.ImageSize(image_)).contains(inImage)) {
    if (!gimp_.SelectionIsEmpty(image_)) savedSelection_ = gimp_.SaveSelection(image_);
    selectedChanged_ = gimp_.SelectExactly(image_, inImage);
  }
  area_ = selectedChanged_ ? changed : gimp_.EditableArea(drawable);
}

GimpLayerWrite::~GimpLayerWrite() {
  if (savedSelection_ > 0) gimp_.RestoreSelection(image_, savedSelection_);
  else if (selectedChanged_) gimp_.SelectNone(image_);
  gimp_.UndoGroupEnd(image_);
}

void GimpLayerWrite::Write(const GimpPixelBlock& pixels) {
  if (area_.isEmpty()) return;
  gimp_.WriteThroughShadow(drawable_, area_, pixels.layout, pixels.bytes.data());
}

}  // namespace tavik
