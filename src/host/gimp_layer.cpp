#include "host/gimp_layer.h"

#include <libgimp/gimp.h>

#include "core/run_error.h"

namespace tavik {

bool GimpLayerExists(int32_t drawable) { return drawable > 0 && gimp_item_is_valid(drawable); }

std::string WhyGimpLayerCannotBePainted(int32_t drawable) {
  if (!GimpLayerExists(drawable)) return "The layer is no longer in GIMP.";
  if (!gimp_item_is_drawable(drawable) || gimp_item_is_group(drawable))
    return "Tavik paints on a layer with pixels; choose such a layer in GIMP's Layers dialog.";
  const int32_t image = gimp_item_get_image(drawable);
  std::string change;
  if (gimp_image_get_precision(image) != GIMP_PRECISION_U8_GAMMA)
    change += " Image > Precision > 8 bit integer, with Perceptual gamma (sRGB);";
  if (!gimp_drawable_is_rgb(drawable)) change += " Image > Mode > RGB;";
  if (change.empty()) return "";
  change.pop_back();
  return "Tavik paints on 8-bit RGB and RGBA layers only, and this layer is not one. "
         "Change it in GIMP with" + change + ", then run Tavik again. The layer is left as it was.";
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
