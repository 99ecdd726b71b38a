#include "host/gimp/gimp_host.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <utility>

#include "core/run_error.h"
#include "host/changed_area.h"
#include "host/gimp/gimp_backdrop.h"
#include "host/gimp/gimp_layer.h"
#include "host/gimp/gimp_layer_pixels.h"
#include "host/gimp/gimp_layer_write.h"
#include "host/gimp/gimp_new_image.h"
#include "host/gimp/gimp_paper.h"
#include "host/gimp/gimp_send_boxes.h"
#include "host/image_planes.h"
#include "host/paper_grain.h"

namespace tavik {

namespace {

std::string SizeText(QSize size) {
  return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

}  // namespace

GimpHost::GimpHost(GimpBackend& gimp, int32_t drawable, int32_t display, bool showSends)
    : gimp_(gimp), drawable_(drawable), display_(display), showSends_(showSends) {}

// GIMP's own name for the image, as its title bar shows it.
std::string GimpHost::PictureName() const {
  const std::string name = gimp_.ImageName(gimp_.ImageOf(drawable_));
  return name.empty() ? HostApp::PictureName() : name;
}

std::string GimpHost::Qrv_GetTempDir() {
  const std::string name = gimp_.TemporaryFileName();
  return QFileInfo(QString::fromStdString(name)).path().toStdString();
}

Plane GimpHost::Paper() {
  Plane pattern = GimpPatternGrey(gimp_);
  if (!pattern.Empty()) return pattern;
  if (!grain_) grain_ = MakePaperGrain(kDefaultPaperSide, kDefaultPaperSide, kDefaultPaperSeed);
  return *grain_;
}

// A layer deleted meanwhile keeps the size it had, so that closing sends
// the painting (to a new image) instead of asking about a new size.
QSize GimpHost::LayerSize() {
  if (GimpLayerExists(gimp_, drawable_)) lastSize_ = GimpLayerSize(gimp_, drawable_);
  else if (!lastSize_.isValid()) GimpLayerSize(gimp_, drawable_);  // raises: never seen
  return lastSize_;
}

Plane GimpHost::Qrv_GetRBuffer() {
  fetched_ = {};
  return TakeChannel(0);
}

bool GimpHost::HasAlpha() {
  return GimpLayerExists(gimp_, drawable_) && gimp_.LayerFacts(drawable_).alpha;
}

// The selection over the layer's own pixels; none once the layer is gone.
Plane GimpHost::Selection() {
  if (!GimpLayerExists(gimp_, drawable_)) return Plane();
  const int32_t image = gimp_.ImageOf(drawable_);
  if (gimp_.SelectionIsEmpty(image)) return Plane();
  const GimpLayerFacts layer = gimp_.LayerFacts(drawable_);
  return gimp_.SelectionValues(image, QRect(layer.offsets, layer.size));
}

// The layers around the layer's own; none once the layer is gone.
Backdrop GimpHost::TakeBackdrop() {
  if (!GimpLayerExists(gimp_, drawable_)) return {};
  return ReadGimpBackdrop(gimp_, drawable_);
}

// One read of the layer serves the Get calls of a Get image: the red call
// reads it, green, blue and alpha take what that read found.
Plane GimpHost::TakeChannel(size_t channel) {
  if (!fetched_[channel]) {
    RequirePaintableGimpLayer(gimp_, drawable_);
    const QSize size = GimpLayerSize(gimp_, drawable_);
    std::array<Plane, 4> planes =
        ReadGimpLayerColors(gimp_, drawable_, size, gimp_.LayerFacts(drawable_).alpha);
    lastSize_ = size;
    for (size_t c = 0; c < 4; ++c) fetched_[c] = std::move(planes[c]);
  }
  Plane plane = std::move(*fetched_[channel]);
  fetched_[channel].reset();
  lastSeen_[channel] = PlaneCopy(plane);
  return plane;
}

void GimpHost::Qrv_SendFormObject(FormObject& form, int16_t& /*mode*/) {
  form.ShowForm();
  if (display_ > 0) form.KeepAboveHostWindow(gimp_.WindowHandle(display_));
}

void GimpHost::TakeAsSeen(const std::array<Plane, 4>& planes) {
  if (!GimpLayerExists(gimp_, drawable_)) return;
  const QSize size = GimpLayerSize(gimp_, drawable_);
  for (size_t c = 0; c < planes.size(); ++c)
    if (planes[c].width == size.width() && planes[c].height == size.height())
      lastSeen_[c] = PlaneCopy(planes[c]);
}

// Only the rectangle where the plane differs from the one last seen is
// kept; a plane of another size than that one is kept whole.
void GimpHost::Stage(size_t channel, const Plane& plane) {
  CheckPlaneIsWhole(plane, "The plane sent to GIMP");
  const Plane& seen = lastSeen_[channel];
  const bool comparable = seen.width == plane.width && seen.height == plane.height;
  StagedPlane& staged = staged_[channel];
  staged.staged = true;
  staged.size = QSize(plane.width, plane.height);
  staged.area = comparable ? ChangedArea(plane, seen) : QRect(0, 0, plane.width, plane.height);
  staged.pixels = staged.area.isEmpty() ? Plane() : PlanePart(plane, staged.area);
}

// Colours not staged are the layer's as last seen; alpha not staged is not
// sent (the canvas of an opaque layer has none).
void GimpHost::qrv_Refresh() {
  const Staged staged = std::exchange(staged_, Staged{});
  if (std::none_of(staged.begin(), staged.end(), [](const StagedPlane& p) { return p.staged; }))
    return;
  if (GimpLayerExists(gimp_, drawable_)) SendToLayer(staged);
  else SendToNewImage(staged);
  KeepAsSeen(staged);
}

Plane GimpHost::SentOver(const Staged& staged, size_t channel, const QRect& rect) const {
  const Plane& seen = lastSeen_[channel];
  const StagedPlane& sent = staged[channel];
  const bool seenFits = seen.width >= rect.right() + 1 && seen.height >= rect.bottom() + 1;
  Plane plane = seenFits ? PlanePart(seen, rect) : Plane(rect.width(), rect.height());
  const QRect overlap = sent.area & rect;
  if (!overlap.isEmpty())
    PutPart(plane, PlanePart(sent.pixels, overlap.translated(-sent.area.topLeft())),
            overlap.topLeft() - rect.topLeft());
  return plane;
}

// The staged rectangles become part of the planes last seen.
void GimpHost::KeepAsSeen(const Staged& staged) {
  for (size_t c = 0; c < staged.size(); ++c) {
    const StagedPlane& sent = staged[c];
    if (!sent.staged || sent.area.isEmpty()) continue;
    Plane& seen = lastSeen_[c];
    if (seen.width != sent.size.width() || seen.height != sent.size.height())
      seen = Plane(sent.size.width(), sent.size.height());
    PutPart(seen, sent.pixels, sent.area.topLeft());
  }
}

// Only the rectangle the painting changed travels to GIMP; there, the
// pixels that differ from the layer as it is now become the painting's
// (colour and alpha), and the rest keep their colour and alpha. The change
// is shown once the undo step is whole. Not showing it in a
// non-interactive run matters in gimp-console: a flush there renders the
// whole image, with any change still pending in it, for no display.
void GimpHost::SendToLayer(const Staged& staged) {
  if (WriteToLayer(staged) && showSends_) gimp_.FlushDisplays();
}

bool GimpHost::WriteToLayer(const Staged& staged) {
  RequirePaintableGimpLayer(gimp_, drawable_);
  const QSize size = GimpLayerSize(gimp_, drawable_);
  QRect changed;
  for (size_t c = 0; c < staged.size(); ++c) {
    if (staged[c].staged) {
      if (staged[c].size != size)  // the layer was scaled meanwhile
        throw RunError(errors::InvalidCall, "The plane sent to GIMP is " +
                                                SizeText(staged[c].size) +
                                                " but the host's image is " + SizeText(size));
      changed |= staged[c].area;
    } else if (c < kAlpha) {
      CheckPlaneFits(lastSeen_[c], size, "The plane sent to GIMP");
    }
  }
  if (changed.isEmpty()) return false;
  const PaintedPixels painted{PaintedMask(staged, changed), changed.topLeft()};
  const std::vector<QRect> boxes = GimpSendBoxes(painted.mask, painted.at);
  if (boxes.empty()) return false;
  GimpLayerWrite write(gimp_, drawable_);
  bool wrote = false;
  for (const QRect& box : boxes) wrote = WriteBox(write, staged, painted, box) || wrote;
  return wrote;
}

// Marks the pixels of rect that a staged plane holds otherwise than the
// plane last seen: the painting's own changes since the last Get or send.
Plane GimpHost::PaintedMask(const Staged& staged, const QRect& rect) const {
  Plane mask(rect.width(), rect.height());
  for (size_t c = 0; c < staged.size(); ++c) {
    const StagedPlane& sent = staged[c];
    if (!sent.staged || sent.area.isEmpty()) continue;
    const Plane& seen = lastSeen_[c];
    const bool comparable = seen.width == sent.size.width() && seen.height == sent.size.height();
    for (int y = sent.area.top(); y <= sent.area.bottom(); ++y) {
      const uint8_t* now = sent.pixels.Row(y - sent.area.top());
      uint8_t* marks = mask.Row(y - rect.top()) + (sent.area.left() - rect.left());
      for (int x = 0; x < sent.area.width(); ++x)
        if (!comparable || now[x] != seen.At(sent.area.left() + x, y)) marks[x] = 255;
    }
  }
  return mask;
}

// One box of the send: the layer as GIMP has it there now, the painted
// pixels the painting's. The area written may be larger than the box (the
// selection's bounds, beyond the image): nothing is painted past the box.
bool GimpHost::WriteBox(GimpLayerWrite& write, const Staged& staged, const PaintedPixels& painted,
                        const QRect& box) {
  const QRect area = write.Select(box);
  if (area.isEmpty()) return false;
  std::array<Plane, 4> over;
  const size_t channels = staged[kAlpha].staged ? 4 : 3;
  for (size_t c = 0; c < channels; ++c) over[c] = SentOver(staged, c, area);
  const GimpPainting painting = {&over[0], &over[1], &over[2],
                                 channels == 4 ? &over[kAlpha] : nullptr};
  Plane mine(area.width(), area.height());
  const QRect marked =
      area & box & QRect(painted.at, QSize(painted.mask.width, painted.mask.height));
  if (!marked.isEmpty())
    PutPart(mine, PlanePart(painted.mask, marked.translated(-painted.at)),
            marked.topLeft() - area.topLeft());
  const auto pixels =
      PaintedGimpPixels(gimp_, drawable_, area, gimp_.LayerFacts(drawable_).alpha, painting, &mine);
  if (pixels) write.Write(area, *pixels);
  return pixels.has_value();
}

void GimpHost::FillAsThePainterWould(const QRect& rect, const std::array<uint8_t, 3>& colour) {
  RequirePaintableGimpLayer(gimp_, drawable_);
  const int32_t image = gimp_.ImageOf(drawable_);
  const int32_t saved = gimp_.SelectionIsEmpty(image) ? 0 : gimp_.SaveSelection(image);
  if (gimp_.SelectExactly(image, rect.translated(gimp_.LayerFacts(drawable_).offsets)))
    gimp_.FillSelection(drawable_, colour);
  if (saved > 0) gimp_.RestoreSelection(image, saved);
  else gimp_.SelectNone(image);
}

void GimpHost::SendToNewImage(const Staged& staged) {
  const QSize size =
      staged[0].staged ? staged[0].size : QSize(lastSeen_[0].width, lastSeen_[0].height);
  const bool alpha = staged[kAlpha].staged;
  std::array<Plane, 4> whole;
  for (size_t c = 0; c < (alpha ? 4u : 3u); ++c)
    whole[c] = SentOver(staged, c, QRect(QPoint(), size));
  const GimpShownImage shown =
      NewGimpImageOf(gimp_, {&whole[0], &whole[1], &whole[2], alpha ? &whole[kAlpha] : nullptr});
  drawable_ = shown.layer;
  display_ = shown.display;
  lastSize_ = size;
  const char* text =
      "The layer Tavik painted on is no longer in GIMP, so the painting was sent to a new "
      "image instead.";
  Messages().Note(std::string(text) + " (image " + std::to_string(shown.image) + ")");
  gimp_.Message(text);
}

}  // namespace tavik
