/*
 * Decides whether a GIMP drawable id still names a layer the program can paint on, and reads its
 * size. WhyGimpLayerCannotBePainted runs its checks in a fixed order and returns the first refusal
 * met, or "" when none applies. RequirePaintableGimpLayer turns that text into a RunError, and
 * GimpLayerSize raises when the layer is gone.
 */
#include "host/gimp/gimp_layer.h"

#include "core/run_error.h"
#include "host/picture_budget.h"

namespace tavik {

bool GimpLayerExists(GimpBackend& gimp, int32_t drawable) {
  // An id of zero or below counts as absent without a call to the backend.
  return drawable > 0 && gimp.LayerExists(drawable);
}

namespace {

// Every refusal reads the same: what the layer is, what to do about it,
// and that nothing was changed.
std::string Refusal(const std::string& what, const std::string& todo) {
  return "Tavik cannot paint on this layer: " + what + ". " + todo +
         " The layer is left as it was.";
}

std::string PixelSize(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// A layer of another mode: what it is, and the menu item that changes it.
std::string WrongMode(const GimpLayerFacts& layer) {
  if (layer.rgb) return "";
  const std::string what = layer.grey      ? "it is greyscale"
                           : layer.indexed ? "it is indexed"
                                           : "it is not RGB";
  return Refusal(what + " (Tavik paints on RGB and RGBA layers)",
                 "Change it in GIMP with Image > Mode > RGB, then run Tavik again.");
}

}  // namespace

std::string WhyGimpLayerCannotBePainted(GimpBackend& gimp, int32_t drawable) {
  if (!GimpLayerExists(gimp, drawable)) return "The layer is no longer in GIMP.";
  const GimpLayerFacts layer = gimp.LayerFacts(drawable);
  constexpr const char* kChooseLayer =
      "Choose a layer in GIMP's Layers dialog, then run Tavik again.";
  // The checks return on the first match, so a drawable that matches several gets only the
  // earliest refusal.
  if (layer.layerMask)
    return Refusal("it is a layer mask",
                   "Click the layer's own thumbnail (left of the mask's) in GIMP's Layers dialog, "
                   "then run Tavik again.");
  if (layer.channel) return Refusal("it is a channel", kChooseLayer);
  if (layer.group)
    return Refusal("it is a layer group", "Choose a layer inside the group, then run Tavik again.");
  if (!layer.hasPixels) return Refusal("it has no pixels", kChooseLayer);
  if (std::string wrong = WrongMode(layer); !wrong.empty()) return wrong;
  const int64_t width = layer.size.width(), height = layer.size.height();
  // The shift divides by 1,048,576 and truncates, so a limit of 3 Mi pixels plus one would read as
  // "3 Mi".
  if (!PictureSizeAllowed(width, height))
    return Refusal("it is " + PixelSize(width, height) + ", more than Tavik takes in (at most " +
                       PixelSize(kMaxPictureSide, kMaxPictureSide) + " and " +
                       std::to_string(kMaxPicturePixels >> 20) + " Mi pixels in all)",
                   "Make it smaller with Layer > Scale Layer or Layer > Crop to Selection, then "
                   "run Tavik again.");
  return "";
}

void RequirePaintableGimpLayer(GimpBackend& gimp, int32_t drawable) {
  const std::string why = WhyGimpLayerCannotBePainted(gimp, drawable);
  // Any non-empty reason is raised as InvalidPicture; an empty one lets the caller go on.
  if (!why.empty()) throw RunError(errors::InvalidPicture, why);
}

QSize GimpLayerSize(GimpBackend& gimp, int32_t drawable) {
  // This raises instead of returning an invalid size, which GimpHost::LayerSize counts on.
  if (!GimpLayerExists(gimp, drawable))
    throw RunError(errors::HostCallFailed, "the layer is no longer in GIMP");
  return gimp.LayerFacts(drawable).size;
}

}  // namespace tavik
