/*
 * Moves 8-bit RGBA pixels between GIMP drawables and QImage through GEGL buffers. GimpLayerWrite
 * is a scope object. Its constructor opens an undo group and, where it can, selects exactly the
 * changed rectangle. write() paints through the shadow buffer, and the destructor restores the
 * earlier selection and closes the group. It must therefore be made, written to and then
 * destroyed, in that order.
 */
#include "host/gimp_layer_pixels.h"

#include <libgimp/gimp.h>

#include "core/run_error.h"
#include "host/image_planes.h"

namespace tavik {

namespace {

const Babl* RgbaFormat() { return babl_format("R'G'B'A u8"); }

GeglRectangle GeglRect(const QRect& rect) {
  return GeglRectangle{rect.x(), rect.y(), rect.width(), rect.height()};
}

void SetBuffer(GeglBuffer* buffer, const QImage& pixels, QPoint at) {
  const QImage rgba =
      ConvertedOrThrow(pixels, QImage::Format_RGBA8888, "sending the painting to GIMP");
  const GeglRectangle rect = GeglRect(QRect(at, rgba.size()));
  // The row stride comes from the QImage, so padding at the end of each line is skipped. The flush
  // makes the bytes visible to GIMP before the merge.
  gegl_buffer_set(buffer, &rect, 0, RgbaFormat(), rgba.constBits(), rgba.bytesPerLine());
  gegl_buffer_flush(buffer);
}

QRect LayerInImage(int32_t drawable) {
  gint x = 0, y = 0;
  gimp_drawable_offsets(drawable, &x, &y);
  return QRect(x, y, gimp_drawable_width(drawable), gimp_drawable_height(drawable));
}

QRect ImageRect(int32_t image) {
  return QRect(0, 0, gimp_image_width(image), gimp_image_height(image));
}

// Selects rect (in image coordinates) sharp-edged, leaving the painter's
// feather and antialias settings as they were.
bool SelectExactly(int32_t image, const QRect& rect) {
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  const bool selected = gimp_image_select_rectangle(image, GIMP_CHANNEL_OP_REPLACE, rect.x(),
                                                    rect.y(), rect.width(), rect.height());
  gimp_context_pop();
  return selected;
}

// Makes a channel the selection again, value for value: no feather.
void SelectChannelExactly(int32_t image, int32_t channel) {
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  gimp_image_select_item(image, GIMP_CHANNEL_OP_REPLACE, channel);
  gimp_context_pop();
}

}  // namespace

QImage ReadGimpLayerPixels(int32_t drawable, const QRect& rect) {
  // A null QImage for a non-empty rect means allocation failed. An empty rect returns without
  // touching GIMP.
  QImage pixels(rect.size(), QImage::Format_RGBA8888);
  if (pixels.isNull() && !rect.isEmpty())
    throw RunError(errors::OutOfMemory, "Out of memory while taking the layer from GIMP");
  if (rect.isEmpty()) return pixels;
  GeglBuffer* buffer = gimp_drawable_get_buffer(drawable);
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's pixels");
  const GeglRectangle area = GeglRect(rect);
  gegl_buffer_get(buffer, &area, 1.0, RgbaFormat(), pixels.bits(), pixels.bytesPerLine(),
                  GEGL_ABYSS_NONE);
  g_object_unref(buffer);
  return pixels;
}

GimpLayerWrite::GimpLayerWrite(int32_t drawable, const QRect& changed)
    : drawable_(drawable), image_(gimp_item_get_image(drawable)) {
  gimp_image_undo_group_start(image_);
  // changed is in layer coordinates. With layer offsets (10,20), changed (0,0,5,5) becomes
  // (10,20,5,5) in the image.
  const QRect inImage = changed.translated(LayerInImage(drawable).topLeft());
  // A selection holds only pixels inside the image: a change beyond it
  // (a layer larger than the image) is written with the whole layer.
  if (ImageRect(image_).contains(inImage)) {
    // An empty selection is not saved, so the destructor clears the selection instead of restoring
    // it.
    if (!gimp_selection_is_empty(image_)) savedSelection_ = gimp_selection_save(image_);
    selectedChanged_ = SelectExactly(image_, inImage);
  }
  gint x = 0, y = 0, width = 0, height = 0;
  // area_ stays in layer coordinates. It is the changed rectangle when that was selected, and
  // otherwise the part of the layer under the painter's selection.
  if (selectedChanged_)
    area_ = changed;
  else if (gimp_drawable_mask_intersect(drawable, &x, &y, &width, &height))
    area_ = QRect(x, y, width, height);
}

GimpLayerWrite::~GimpLayerWrite() {
  // The saved channel is selected again and then removed. Closing the undo group last keeps these
  // selection steps inside the same group.
  if (savedSelection_ > 0) {
    SelectChannelExactly(image_, savedSelection_);
    gimp_image_remove_channel(image_, savedSelection_);
  } else if (selectedChanged_) {
    gimp_selection_none(image_);
  }
  gimp_image_undo_group_end(image_);
}

void GimpLayerWrite::write(const QImage& pixels) {
  if (area_.isEmpty()) return;
  GeglBuffer* shadow = gimp_drawable_get_shadow_buffer(drawable_);
  if (!shadow) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's shadow");
  // The pixels are placed at area_'s corner, and their own size decides how much is written.
  SetBuffer(shadow, pixels, area_.topLeft());
  g_object_unref(shadow);
  // Merging with undo on makes the write one undo step, and displays are flushed after each write.
  if (!gimp_drawable_merge_shadow(drawable_, TRUE))
    throw RunError(errors::HostCallFailed, "GIMP did not take the painting into the layer");
  gimp_drawable_update(drawable_, area_.x(), area_.y(), area_.width(), area_.height());
  gimp_displays_flush();
}

void FillNewGimpLayer(int32_t drawable, const QImage& pixels) {
  // Writes straight into the layer with no shadow and no undo step, starting at (0,0).
  GeglBuffer* buffer = gimp_drawable_get_buffer(drawable);
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the new layer's pixels");
  SetBuffer(buffer, pixels, QPoint(0, 0));
  g_object_unref(buffer);
  gimp_drawable_update(drawable, 0, 0, pixels.width(), pixels.height());
}

}  // namespace tavik
