#include "host/gimp/gimp_layer_write.h"

namespace tavik {

GimpLayerWrite::GimpLayerWrite(GimpBackend& gimp, int32_t drawable)
    : gimp_(gimp), drawable_(drawable), image_(gimp.ImageOf(drawable)) {
  gimp_.UndoGroupStart(image_);
  hadSelection_ = !gimp_.SelectionIsEmpty(image_);
}

GimpLayerWrite::~GimpLayerWrite() {
  try {
    PutPaintersSelectionBack();
  } catch (...) {  // the undo step ends all the same; GIMP said what failed
  }
  gimp_.UndoGroupEnd(image_);
}

void GimpLayerWrite::PutPaintersSelectionBack() {
  if (!selected_) return;
  selected_ = false;
  Unrecorded([this] {
    if (savedSelection_ > 0) gimp_.RestoreSelection(image_, savedSelection_);
    else gimp_.SelectNone(image_);
  });
  savedSelection_ = 0;
}

template <typename Change>
void GimpLayerWrite::Unrecorded(Change change) {
  gimp_.UndoFreeze(image_);
  try {
    change();
  } catch (...) {
    gimp_.UndoThaw(image_);
    throw;
  }
  gimp_.UndoThaw(image_);
}

// A selection holds only pixels inside the image: a change beyond it (a
// layer larger than the image) is written with the painter's selection,
// over its bounds.
QRect GimpLayerWrite::Select(const QRect& changed) {
  const QRect inImage = changed.translated(gimp_.LayerFacts(drawable_).offsets);
  if (!QRect(QPoint(), gimp_.ImageSize(image_)).contains(inImage)) {
    PutPaintersSelectionBack();
    return gimp_.EditableArea(drawable_);
  }
  bool selected = false;
  Unrecorded([&] {
    if (hadSelection_ && savedSelection_ == 0 && !selected_)
      savedSelection_ = gimp_.SaveSelection(image_);
    selected = gimp_.SelectExactly(image_, inImage);
  });
  selected_ = selected_ || selected;
  return selected ? changed : gimp_.EditableArea(drawable_);
}

void GimpLayerWrite::Write(const QRect& area, const GimpPixelBlock& pixels) {
  if (area.isEmpty()) return;
  gimp_.WriteThroughShadow(drawable_, area, pixels.layout, pixels.bytes.data());
}

}  // namespace tavik
