#include "host/gimp/gimp_layer.h"

#include "core/run_error.h"
#include "host/picture_budget.h"

namespace tavik {

bool GimpLayerExists(GimpBackend& gimp, int32_t drawable) {
  return drawable > 0 && gimp.layerExists(drawable);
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

// A layer of another mode or depth: what it is and the menu items that
// change it.
std::string WrongPixels(const GimpLayerFacts& layer) {
  std::string what, change;
  if (layer.grey) what = "it is greyscale";
  else if (layer.indexed) what = "it is indexed";
  else if (!layer.rgb) what = "it is not RGB";
  if (!what.empty()) change += " Image > Mode > RGB;";
  if (!layer.eightBitNonLinear) {
    what += what.empty() ? "it is not 8-bit" : " and not 8-bit";
    change += " Image > Precision > 8 bit integer, with Perceptual gamma (sRGB);";
  }
  if (change.empty()) return "";
  change.pop_back();
  return Refusal(what + " (Tavik paints on 8-bit RGB and RGBA layers)",
                 "Change it in GIMP with" + change + ", then run Tavik again.");
}

}  // namespace

std::string WhyGimpLayerCannotBePainted(GimpBackend& gimp, int32_t drawable) {
  if (!GimpLayerExists(gimp, drawable)) return "The layer is no longer in GIMP.";
  const GimpLayerFacts layer = gimp.layerFacts(drawable);
  constexpr const char* kChooseLayer = "Choose a layer in GIMP's Layers dialog, then run Tavik again.";
  if (layer.layerMask)
    return Refusal("it is a layer mask",
                   "Click the layer's own thumbnail (left of the mask's) in GIMP's Layers dialog, "
                   "then run Tavik again.");
  if (layer.channel) return Refusal("it is a channel", kChooseLayer);
  if (layer.group)
    return Refusal("it is a layer group", "Choose a layer inside the group, then run Tavik again.");
  if (!layer.hasPixels) return Refusal("it has no pixels", kChooseLayer);
  if (std::string wrong = WrongPixels(layer); !wrong.empty()) return wrong;
  const int64_t width = layer.size.width(), height = layer.size.height();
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
  if (!why.empty()) throw RunError(errors::InvalidPicture, why);
}

QSize GimpLayerSize(GimpBackend& gimp, int32_t drawable) {
  if (!GimpLayerExists(gimp, drawable))
    throw RunError(errors::HostCallFailed, "the layer is no longer in GIMP");
  return gimp.layerFacts(drawable).size;
}

}  // namespace tavik
