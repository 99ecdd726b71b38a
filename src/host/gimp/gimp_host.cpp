#include "host/gimp/gimp_host.h"

#include <QFileInfo>
#include <algorithm>
#include <string>

#include "core/run_error.h"
#include "host/changed_area.h"
#include "host/gimp/gimp_layer.h"
#include "host/gimp/gimp_layer_pixels.h"
#include "host/gimp/gimp_layer_write.h"
#include "host/gimp/gimp_paper.h"
#include "host/image_planes.h"
#include "host/paper_grain.h"

namespace tavik {

namespace {

std::array<const Plane*, 3> Colours(const std::array<const Plane*, 4>& planes) {
  return {planes[0], planes[1], planes[2]};
}

}  // namespace

GimpHost::GimpHost(GimpBackend& gimp, int32_t drawable, int32_t display)
    : gimp_(gimp),
      drawable_(drawable),
      display_(display),
      grain_(MakePaperGrain(kDefaultPaperSide, kDefaultPaperSide, kDefaultPaperSeed)) {}

// GIMP's own name for the image, as its title bar shows it.
std::string GimpHost::PictureName() const {
  const std::string name = gimp_.imageName(gimp_.imageOf(drawable_));
  return name.empty() ? HostApp::PictureName() : name;
}

std::string GimpHost::Qrv_GetTempDir() {
  const std::string name = gimp_.temporaryFileName();
  return QFileInfo(QString::fromStdString(name)).path().toStdString();
}

Plane GimpHost::paper() {
  Plane pattern = GimpPatternGrey(gimp_);
  return pattern.empty() ? grain_ : pattern;
}

// A layer deleted meanwhile keeps the size it had, so that closing sends
// the painting (to a new image) instead of asking about a new size.
QSize GimpHost::layerSize() {
  if (GimpLayerExists(gimp_, drawable_)) lastSize_ = GimpLayerSize(gimp_, drawable_);
  else if (!lastSize_.isValid()) GimpLayerSize(gimp_, drawable_);  // raises: never seen
  return lastSize_;
}

Plane GimpHost::Qrv_GetRBuffer() {
  fetched_ = {};
  return takeChannel(0);
}

bool GimpHost::HasAlpha() {
  return GimpLayerExists(gimp_, drawable_) && gimp_.layerFacts(drawable_).alpha;
}

// The selection over the layer's own pixels; none once the layer is gone.
Plane GimpHost::Selection() {
  if (!GimpLayerExists(gimp_, drawable_)) return Plane();
  const int32_t image = gimp_.imageOf(drawable_);
  if (gimp_.selectionIsEmpty(image)) return Plane();
  const GimpLayerFacts layer = gimp_.layerFacts(drawable_);
  return gimp_.selectionValues(image, QRect(layer.offsets, layer.size));
}

// One read of the layer serves the Get calls of a Get image: the red call
// reads it, green, blue and alpha take what that read found.
Plane GimpHost::takeChannel(size_t channel) {
  if (!fetched_[channel]) {
    RequirePaintableGimpLayer(gimp_, drawable_);
    const QSize size = GimpLayerSize(gimp_, drawable_);
    std::array<Plane, 4> planes =
        ReadGimpLayerColours(gimp_, drawable_, size, gimp_.layerFacts(drawable_).alpha);
    lastSize_ = size;
    for (size_t c = 0; c < 4; ++c) fetched_[c] = std::move(planes[c]);
  }
  Plane plane = std::move(*fetched_[channel]);
  fetched_[channel].reset();
  lastSeen_[channel] = plane;
  return plane;
}

void GimpHost::Qrv_SendFormObject(FormObject& form, int16_t& /*mode*/) {
  form.ShowForm();
  if (display_ > 0) form.KeepAboveHostWindow(gimp_.windowHandle(display_));
}

void GimpHost::stage(size_t channel, const Plane& plane) {
  CheckPlaneIsWhole(plane, "The plane sent to GIMP");
  staged_[channel] = plane;  // into the storage of an earlier send: no fresh pages to fault in
  isStaged_[channel] = true;
}

// Colours not staged are the layer's as last seen; alpha not staged is not
// sent (the canvas of an opaque layer has none).
void GimpHost::qrv_Refresh() {
  if (std::none_of(isStaged_.begin(), isStaged_.end(), [](bool staged) { return staged; })) return;
  for (size_t c = 0; c < 3; ++c)
    if (!isStaged_[c]) staged_[c] = lastSeen_[c];
  const bool alpha = isStaged_[kAlpha];
  isStaged_ = {};
  const Painting planes = {&staged_[0], &staged_[1], &staged_[2], alpha ? &staged_[kAlpha] : nullptr};
  if (GimpLayerExists(gimp_, drawable_))
    sendToLayer(planes);
  else
    sendToNewImage(planes);
  for (size_t c = 0; c < 3; ++c) std::swap(lastSeen_[c], staged_[c]);
  if (alpha) std::swap(lastSeen_[kAlpha], staged_[kAlpha]);
}

// Only the rectangle the painting changed travels to GIMP; there, the
// pixels that differ from the layer as it is now become the painting's
// (colour and alpha), and the rest keep their colour and alpha.
void GimpHost::sendToLayer(const Painting& planes) {
  RequirePaintableGimpLayer(gimp_, drawable_);
  const QSize size = GimpLayerSize(gimp_, drawable_);
  for (const Plane* plane : planes)
    if (plane) CheckPlaneFits(*plane, size, "The plane sent to GIMP");
  const Plane* alpha = planes[kAlpha];
  QRect changed = ChangedArea(Colours(planes), {&lastSeen_[0], &lastSeen_[1], &lastSeen_[2]});
  if (alpha) changed |= ChangedArea(*alpha, lastSeen_[kAlpha]);
  if (changed.isEmpty()) return;
  GimpLayerWrite write(gimp_, drawable_, changed);
  const QRect area = write.area();
  if (area.isEmpty()) return;
  const auto pixels =
      PaintedGimpPixels(gimp_, drawable_, area, gimp_.layerFacts(drawable_).alpha, planes);
  if (pixels) write.write(*pixels);
}

void GimpHost::sendToNewImage(const Painting& planes) {
  const int32_t width = planes[0]->width, height = planes[0]->height;
  const bool alpha = planes[kAlpha] != nullptr;
  const std::vector<uint8_t> pixels = InterleavedPixels(planes);
  const auto [image, layer] = gimp_.newImage(QSize(width, height), alpha);
  gimp_.fillNewLayer(layer, alpha ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8, pixels.data());
  const int32_t display = gimp_.newDisplay(image);  // none in a GIMP without windows
  gimp_.flushDisplays();
  drawable_ = layer;
  display_ = display > 0 ? display : 0;
  lastSize_ = QSize(width, height);
  const char* text =
      "The layer Tavik painted on is no longer in GIMP, so the painting was sent to a new "
      "image instead.";
  Messages().Note(std::string(text) + " (image " + std::to_string(image) + ")");
  gimp_.message(text);
}

}  // namespace tavik
