#include "host/gimp/gimp_layer_write.h"

namespace tavik {

GimpLayerWrite::GimpLayerWrite(GimpBackend& gimp, int32_t drawable, const QRect& changed)
    : gimp_(gimp), drawable_(drawable), image_(gimp.imageOf(drawable)) {
  gimp_.undoGroupStart(image_);
  const QRect inImage = changed.translated(gimp_.layerFacts(drawable).offsets);
  // A selection holds only pixels inside the image: a change beyond it
  // (a layer larger than the image) is written with the whole layer.
  if (QRect(QPoint(), gimp_.imageSize(image_)).contains(inImage)) {
    if (!gimp_.selectionIsEmpty(image_)) savedSelection_ = gimp_.saveSelection(image_);
    selectedChanged_ = gimp_.selectExactly(image_, inImage);
  }
  area_ = selectedChanged_ ? changed : gimp_.editableArea(drawable);
}

GimpLayerWrite::~GimpLayerWrite() {
  if (savedSelection_ > 0) gimp_.restoreSelection(image_, savedSelection_);
  else if (selectedChanged_) gimp_.selectNone(image_);
  gimp_.undoGroupEnd(image_);
}

void GimpLayerWrite::write(const GimpPixelBlock& pixels) {
  if (area_.isEmpty()) return;
  gimp_.writeThroughShadow(drawable_, area_, pixels.layout, pixels.bytes.data());
}

}  // namespace tavik
