#include "host/gimp_selection.h"

#include <libgimp/gimp.h>

#include "core/run_error.h"

namespace tavik {

namespace {

// The selection's values as GIMP keeps them: its own one-byte format where
// it has one (so 255 is wholly selected and nothing is converted), else
// linear grey.
const Babl* SelectionFormat(int32_t selection) {
  const Babl* own = gimp_drawable_get_format(selection);
  return own && babl_format_get_bytes_per_pixel(own) == 1 ? own : babl_format("Y u8");
}

}  // namespace

Plane GimpSelectionOverLayer(int32_t drawable) {
  const int32_t image = gimp_item_get_image(drawable);
  if (image <= 0 || gimp_selection_is_empty(image)) return Plane();
  const int32_t selection = gimp_image_get_selection(image);
  gint x = 0, y = 0;
  gimp_drawable_offsets(drawable, &x, &y);
  Plane values(gimp_drawable_width(drawable), gimp_drawable_height(drawable));
  GeglBuffer* buffer = gimp_drawable_get_buffer(selection);
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the selection");
  const GeglRectangle area{x, y, values.width, values.height};
  // Outside the image the selection holds nothing: GEGL_ABYSS_NONE gives 0.
  gegl_buffer_get(buffer, &area, 1.0, SelectionFormat(selection), values.data(), values.width,
                  GEGL_ABYSS_NONE);
  g_object_unref(buffer);
  return values;
}

}  // namespace tavik
