/*
 * Decides whether a GIMP drawable id can be painted, and turns each refusal into a message that
 * tells the painter what to change. WhyGimpLayerCannotBePainted checks in a fixed order:
 * existence, layer mask, channel, group, pixels, colour mode and precision, and size. It returns
 * "" only when every check passes. RequirePaintableGimpLayer raises that message as
 * RunError(InvalidPicture), while GimpLayerSize raises HostCallFailed for a vanished layer.
 */
#include "host/gimp_layer.h"

#include <libgimp/gimp.h>

#include "core/run_error.h"
#include "host/picture_budget.h"

namespace tavik {

// Ids of 0 or below are refused without asking GIMP.
bool GimpLayerExists(int32_t drawable) { return drawable > 0 && gimp_item_is_valid(drawable); }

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

}  // namespace

std::string WhyGimpLayerCannotBePainted(int32_t drawable) {
  if (!GimpLayerExists(drawable)) return "The layer is no longer in GIMP.";
  constexpr const char* kChooseLayer = "Choose a layer in GIMP's Layers dialog, then run Tavik again.";
  // The mask test comes before the channel test so that a mask gets its own advice.
  if (gimp_item_is_layer_mask(drawable))
    return Refusal("it is a layer mask",
                   "Click the layer's own thumbnail (left of the mask's) in GIMP's Layers dialog, "
                   "then run Tavik again.");
  if (gimp_item_is_channel(drawable)) return Refusal("it is a channel", kChooseLayer);
  if (gimp_item_is_group(drawable))
    return Refusal("it is a layer group", "Choose a layer inside the group, then run Tavik again.");
  if (!gimp_item_is_drawable(drawable)) return Refusal("it has no pixels", kChooseLayer);
  const int32_t image = gimp_item_get_image(drawable);
  std::string what, change;
  if (gimp_drawable_is_gray(drawable)) what = "it is greyscale";
  // A layer that is both greyscale and indexed is reported as indexed. Both cases share a single
  // Image > Mode > RGB step.
  if (gimp_drawable_is_indexed(drawable)) what = "it is indexed";
  if (!what.empty()) change += " Image > Mode > RGB;";
  if (gimp_image_get_precision(image) != GIMP_PRECISION_U8_GAMMA) {
    // For a greyscale 16-bit image, what reads "it is greyscale and it is not 8-bit" and change
    // lists two steps.
    what += std::string(what.empty() ? "it" : " and it") + " is not 8-bit";
    change += " Image > Precision > 8 bit integer, with Perceptual gamma (sRGB);";
  }
  if (!change.empty()) {
    // Drops the trailing ';' from the last step before ", then run Tavik again" is appended.
    change.pop_back();
    return Refusal(what + " (Tavik paints on 8-bit RGB and RGBA layers)",
                   "Change it in GIMP with" + change + ", then run Tavik again.");
  }
  const int64_t width = gimp_drawable_width(drawable), height = gimp_drawable_height(drawable);
  if (!PictureSizeAllowed(width, height))
    return Refusal("it is " + PixelSize(width, height) + ", more than Tavik takes in (at most " +
                       PixelSize(kMaxPictureSide, kMaxPictureSide) + " and " +
                       std::to_string(kMaxPicturePixels >> 20) + " Mi pixels in all)",
                   "Make it smaller with Layer > Scale Layer or Layer > Crop to Selection, then "
                   "run Tavik again.");
  // "" means the layer can be painted.
  return "";
}

void RequirePaintableGimpLayer(int32_t drawable) {
  const std::string why = WhyGimpLayerCannotBePainted(drawable);
  if (!why.empty()) throw RunError(errors::InvalidPicture, why);
}

QSize GimpLayerSize(int32_t drawable) {
  if (!GimpLayerExists(drawable))
    throw RunError(errors::HostCallFailed, "the layer is no longer in GIMP");
  return QSize(gimp_drawable_width(drawable), gimp_drawable_height(drawable));
}

}  // namespace tavik
