#include "host/gimp/gimp_layer.h"

#include "core/run_error.h"

namespace tavik {

bool GimpLayerExists(GimpBackend& gimp, int32_t drawable) {
  return drawable > 0 && gimp.layerExists(drawable);
}

std::string WhyGimpLayerCannotBePainted(GimpBackend& gimp, int32_t drawable) {
  if (!GimpLayerExists(gimp, drawable)) return "The layer is no longer in GIMP.";
  const GimpLayerFacts layer = gimp.layerFacts(drawable);
  if (!layer.hasPixels)
    return "Tavik paints on a layer with pixels; choose such a layer in GIMP's Layers dialog.";
  if (layer.rgb) return "";
  return "Tavik paints on RGB and RGBA layers only, and this layer is not one. Change it in "
         "GIMP with Image > Mode > RGB, then run Tavik again. The layer is left as it was.";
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
