/*
 * Implements the host calls over libgimp 3.0, with each layer or image looked up again by its
 * int32_t id on every call. Calls that must succeed look up through Drawable or Image, which raise
 * RunError(HostCallFailed) for a vanished id. Calls that run during cleanup (UndoGroupEnd,
 * UndoThaw, SelectNone, RestoreSelection) look up quietly and do nothing instead. Pixels cross as
 * bytes through a GeglBuffer with GetPixels and SetPixels, in the babl format that Format picks
 * for a GimpPixelLayout. Calls that change feather, antialias or foreground wrap that change in
 * gimp_context_push/pop, so the painter's own settings come back afterwards.
 */
#include "host/gimp/v3/gimp3_backend.h"

#include <libgimp/gimp.h>

#include <cstring>
#include <string>

#include "core/run_error.h"
#include "host/gimp/gegl/gegl_pixels.h"

namespace tavik {

namespace {

// 8-bit RGBA with perceptual (primed) channels and babl's default space; ActivePattern falls back
// to it.
const Babl* RgbaFormat() { return babl_format("R'G'B'A u8"); }

// Raising here, rather than returning null, spares every caller below a null check.
GimpDrawable* Drawable(int32_t layer) {
  GimpDrawable* drawable = gimp_drawable_get_by_id(layer);
  if (!drawable) throw RunError(errors::HostCallFailed, "the layer is no longer in GIMP");
  return drawable;
}

GimpItem* Item(int32_t layer) { return GIMP_ITEM(Drawable(layer)); }

// The layout's babl format; the 8-bit ones in the layer's colour space, so
// that babl converts precision and gamma only.
const Babl* Format(int32_t layer, GimpPixelLayout layout) {
  // The Layer layout returns this format unchanged, so reads and writes in it convert nothing.
  const Babl* own = gimp_drawable_get_format(Drawable(layer));
  switch (layout) {
    case GimpPixelLayout::Rgb8: return babl_format_with_space("R'G'B' u8", own);
    case GimpPixelLayout::Rgba8: return babl_format_with_space("R'G'B'A u8", own);
    case GimpPixelLayout::Layer: break;
  }
  return own;
}

GimpImage* Image(int32_t image) {
  GimpImage* found = gimp_image_get_by_id(image);
  if (!found) throw RunError(errors::HostCallFailed, "the image is no longer in GIMP");
  return found;
}

}  // namespace

bool Gimp3Backend::LayerExists(int32_t layer) { return gimp_item_id_is_valid(layer); }

GimpLayerFacts Gimp3Backend::LayerFacts(int32_t layer) {
  GimpDrawable* drawable = Drawable(layer);
  GimpItem* item = GIMP_ITEM(drawable);
  GimpLayerFacts facts;
  // The mask test comes first so that channel can exclude masks; at most one of the two is set.
  // hasPixels likewise excludes groups.
  facts.layerMask = gimp_item_is_layer_mask(item);
  facts.channel = gimp_item_is_channel(item) && !facts.layerMask;
  facts.group = gimp_item_is_group(item);
  facts.hasPixels = gimp_item_is_drawable(item) && !facts.group;
  facts.rgb = gimp_drawable_is_rgb(drawable);
  facts.grey = gimp_drawable_is_gray(drawable);
  facts.indexed = gimp_drawable_is_indexed(drawable);
  facts.alpha = gimp_drawable_has_alpha(drawable);
  facts.size = QSize(gimp_drawable_get_width(drawable), gimp_drawable_get_height(drawable));
  gint x = 0, y = 0;
  // The offsets are the layer's top-left corner in image coordinates.
  gimp_drawable_get_offsets(drawable, &x, &y);
  facts.offsets = QPoint(x, y);
  return facts;
}

int32_t Gimp3Backend::ImageOf(int32_t layer) {
  GimpImage* image = gimp_item_get_image(Item(layer));
  // Returns 0 when the item belongs to no image.
  return image ? gimp_image_get_id(image) : 0;
}

bool Gimp3Backend::ImageExists(int32_t image) {
  // Ids of 0 or below are refused without asking GIMP.
  GimpImage* found = image > 0 ? gimp_image_get_by_id(image) : nullptr;
  return found && gimp_image_is_valid(found);
}

std::string Gimp3Backend::ImageName(int32_t image) {
  GimpImage* found = gimp_image_get_by_id(image);
  gchar* name = found ? gimp_image_get_name(found) : nullptr;
  // A missing image and a nameless one both give "". The name GIMP hands back is a copy and is
  // freed here.
  if (!name) return "";
  std::string result = name;
  g_free(name);
  return result;
}

QSize Gimp3Backend::ImageSize(int32_t image) {
  GimpImage* found = Image(image);
  return QSize(gimp_image_get_width(found), gimp_image_get_height(found));
}

std::string Gimp3Backend::TemporaryFileName() {
  GFile* file = gimp_temp_file("png");
  gchar* path = file ? g_file_get_path(file) : nullptr;
  // The GFile is released as soon as its path is taken, and the path is freed after it is copied.
  if (file) g_object_unref(file);
  if (!path) throw RunError(errors::HostCallFailed, "GIMP did not name a temporary file");
  std::string result = path;
  g_free(path);
  return result;
}

// The pattern in its own 8-bit format (grey, grey and alpha, RGB or RGBA),
// so that babl converts nothing: its first conversion costs a plug-in more
// than a second. A pattern of another format comes as 8-bit RGBA.
GimpPatternPixels Gimp3Backend::ActivePattern() {
  GimpPatternPixels pattern;
  GimpPattern* own = gimp_context_get_pattern();
  GeglBuffer* buffer = own ? gimp_pattern_get_buffer(own, 0, 0, nullptr) : nullptr;
  if (!buffer) return pattern;
  const Babl* format = gegl_buffer_get_format(buffer);
  const std::string encoding = babl_format_get_encoding(format);
  // For example, a float RGBA pattern is read as 8-bit RGBA, so bytesPerPixel is 4.
  if (encoding != "Y' u8" && encoding != "Y'A u8" && encoding != "R'G'B' u8" &&
      encoding != "R'G'B'A u8")
    format = RgbaFormat();
  const GeglRectangle* extent = gegl_buffer_get_extent(buffer);
  pattern.width = extent->width;
  pattern.height = extent->height;
  pattern.bytesPerPixel = babl_format_get_bytes_per_pixel(format);
  // A 64 x 64 RGB pattern needs 64 * 64 * 3 = 12288 bytes.
  pattern.bytes.resize(size_t(pattern.width) * pattern.height * pattern.bytesPerPixel);
  // The buffer's extent may start away from (0,0), so it is read at its own x and y.
  GetPixels(buffer, QRect(extent->x, extent->y, extent->width, extent->height), format,
            pattern.bytes.data());
  g_object_unref(buffer);
  return pattern;
}

int Gimp3Backend::BytesPerPixel(int32_t layer, GimpPixelLayout layout) {
  // Rgb8 gives 3, Rgba8 gives 4, and Layer gives whatever the layer's own format takes.
  return babl_format_get_bytes_per_pixel(Format(layer, layout));
}

bool Gimp3Backend::LayerLayoutIs(int32_t layer, GimpPixelLayout layout) {
  // Compares the babl format objects as pointers. Layer always matches; Rgba8 matches only a layer
  // already stored as 8-bit perceptual RGBA in its own space.
  return Format(layer, layout) == gimp_drawable_get_format(Drawable(layer));
}

void Gimp3Backend::ReadPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                              uint8_t* bytes) {
  // An empty rect returns before the layer is looked up, so it does not raise even for a vanished
  // layer. Otherwise bytes must hold rect.width() * rect.height() * BytesPerPixel(layout).
  if (rect.isEmpty()) return;
  GeglBuffer* buffer = gimp_drawable_get_buffer(Drawable(layer));
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's pixels");
  const Babl* format = Format(layer, layout);
  GetPixels(buffer, rect, format, bytes);
  g_object_unref(buffer);
}

void Gimp3Backend::WriteThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                      const uint8_t* bytes) {
  GimpDrawable* drawable = Drawable(layer);
  // The bytes go into the shadow buffer first, and the merge then takes them into the layer.
  GeglBuffer* shadow = gimp_drawable_get_shadow_buffer(drawable);
  if (!shadow) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's shadow");
  SetPixels(shadow, rect, Format(layer, layout), bytes);
  g_object_unref(shadow);
  // TRUE records the merge as an undo step. The shadow is freed before the result is checked, so a
  // failed merge leaves no shadow behind.
  const bool merged = gimp_drawable_merge_shadow(drawable, TRUE);
  gimp_drawable_free_shadow(drawable);
  if (!merged)
    throw RunError(errors::HostCallFailed, "GIMP did not take the painting into the layer");
  // Marks only rect as changed, so GIMP redraws just that part.
  gimp_drawable_update(drawable, rect.x(), rect.y(), rect.width(), rect.height());
}

void Gimp3Backend::FillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) {
  // Writes straight into the layer's buffer, with no shadow and no undo step, for a layer that has
  // only just been made. bytes must cover the whole layer from (0,0).
  GimpDrawable* drawable = Drawable(layer);
  GeglBuffer* buffer = gimp_drawable_get_buffer(drawable);
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the new layer's pixels");
  const QRect all(0, 0, gimp_drawable_get_width(drawable), gimp_drawable_get_height(drawable));
  SetPixels(buffer, all, Format(layer, layout), bytes);
  g_object_unref(buffer);
  gimp_drawable_update(drawable, 0, 0, all.width(), all.height());
}

void Gimp3Backend::ConvertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to,
                                 const uint8_t* in, uint8_t* out, int64_t count) {
  // count is in pixels, not bytes. Both formats share the layer's space, so only precision, gamma
  // and alpha are converted.
  babl_process(babl_fish(Format(layer, from), Format(layer, to)), in, out, count);
}

bool Gimp3Backend::SelectionIsEmpty(int32_t image) { return gimp_selection_is_empty(Image(image)); }

// The selection's own one-byte format where it has one, so that 255 is
// wholly selected and nothing is converted; else linear grey.
Plane Gimp3Backend::SelectionValues(int32_t image, const QRect& rect) {
  Plane values(rect.width(), rect.height());
  GimpDrawable* selection = GIMP_DRAWABLE(gimp_image_get_selection(Image(image)));
  GeglBuffer* buffer = selection ? gimp_drawable_get_buffer(selection) : nullptr;
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the selection");
  const Babl* own = gimp_drawable_get_format(selection);
  // A float selection has more than one byte per pixel, so it is read as linear "Y u8" instead.
  const Babl* format = own && babl_format_get_bytes_per_pixel(own) == 1 ? own : babl_format("Y u8");
  // Past the image the selection holds nothing: GetPixels reads 0 there.
  GetPixels(buffer, rect, format, values.Data());
  g_object_unref(buffer);
  return values;
}

int32_t Gimp3Backend::SaveSelection(int32_t image) {
  GimpChannel* channel = gimp_selection_save(Image(image));
  // Returns 0 when GIMP saves no channel; RestoreSelection then finds nothing and returns.
  return channel ? gimp_item_get_id(GIMP_ITEM(channel)) : 0;
}

// Never raises: it runs as a write ends, with an undo step under way.
void Gimp3Backend::RestoreSelection(int32_t image, int32_t channel) {
  GimpImage* found = gimp_image_get_by_id(image);
  GimpChannel* kept = gimp_channel_get_by_id(channel);
  if (!found || !kept) return;
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  // Feather and antialias are off only for this select, so the channel's values come back exactly.
  gimp_image_select_item(found, GIMP_CHANNEL_OP_REPLACE, GIMP_ITEM(kept));
  gimp_context_pop();
  // The saved channel is removed once it is the selection again, so the image is left with no
  // extra channel.
  gimp_image_remove_channel(found, kept);
}

bool Gimp3Backend::SelectExactly(int32_t image, const QRect& rect) {
  GimpImage* found = Image(image);
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  // rect is in image coordinates. The result is GIMP's success, returned after the context is
  // popped.
  const bool selected = gimp_image_select_rectangle(found, GIMP_CHANNEL_OP_REPLACE, rect.x(),
                                                    rect.y(), rect.width(), rect.height());
  gimp_context_pop();
  return selected;
}

void Gimp3Backend::SelectNone(int32_t image) {
  if (GimpImage* found = gimp_image_get_by_id(image)) gimp_selection_none(found);
}

QRect Gimp3Backend::EditableArea(int32_t layer) {
  gint x = 0, y = 0, width = 0, height = 0;
  // Gives the part of the layer under the selection, in layer coordinates, or the whole layer when
  // nothing is selected. A false result becomes an empty QRect.
  if (!gimp_drawable_mask_intersect(Drawable(layer), &x, &y, &width, &height)) return QRect();
  return QRect(x, y, width, height);
}

// Starting an undo group raises for a vanished image, but ending one does not. UndoFreeze and
// UndoThaw follow the same split, so the closing call can run in cleanup.
void Gimp3Backend::UndoGroupStart(int32_t image) { gimp_image_undo_group_start(Image(image)); }

void Gimp3Backend::UndoGroupEnd(int32_t image) {
  if (GimpImage* found = gimp_image_get_by_id(image)) gimp_image_undo_group_end(found);
}

void Gimp3Backend::UndoFreeze(int32_t image) { gimp_image_undo_freeze(Image(image)); }

void Gimp3Backend::UndoThaw(int32_t image) {
  if (GimpImage* found = gimp_image_get_by_id(image)) gimp_image_undo_thaw(found);
}

void Gimp3Backend::FillSelection(int32_t layer, const std::array<uint8_t, 3>& colour) {
  GeglColor* rgb = gegl_color_new(nullptr);
  // colour is 8-bit perceptual RGB; the GeglColor carries it into the context's foreground.
  gegl_color_set_pixel(rgb, babl_format("R'G'B' u8"), colour.data());
  gimp_context_push();
  gimp_context_set_foreground(rgb);
  // Fills within the current selection using the pushed foreground; the pop brings back the
  // painter's own foreground.
  const bool filled = gimp_drawable_edit_fill(Drawable(layer), GIMP_FILL_FOREGROUND);
  gimp_context_pop();
  g_object_unref(rgb);
  if (!filled) throw RunError(errors::HostCallFailed, "GIMP did not fill the selection");
}

GimpNewImage Gimp3Backend::NewImage(QSize size, bool alpha) {
  GimpImage* image = gimp_image_new(size.width(), size.height(), GIMP_RGB);
  if (!image) throw RunError(errors::HostCallFailed, "GIMP could not make a new image");
  // The layer covers the whole image at opacity 100 in normal mode. It is inserted at the top,
  // with no parent.
  GimpLayer* layer =
      gimp_layer_new(image, "Tavik", size.width(), size.height(),
                     alpha ? GIMP_RGBA_IMAGE : GIMP_RGB_IMAGE, 100, GIMP_LAYER_MODE_NORMAL);
  if (!layer || !gimp_image_insert_layer(image, layer, nullptr, 0))
    throw RunError(errors::HostCallFailed, "GIMP could not make a layer in a new image");
  // Returns the image id and the layer id, in that order.
  return {gimp_image_get_id(image), gimp_item_get_id(GIMP_ITEM(layer))};
}

int32_t Gimp3Backend::NewDisplay(int32_t image) {
  GimpDisplay* display = gimp_display_new(Image(image));
  return display ? gimp_display_get_id(display) : 0;
}

void Gimp3Backend::FlushDisplays() { gimp_displays_flush(); }

void Gimp3Backend::Message(const std::string& text) { gimp_message(text.c_str()); }

// On X11 (GIMP under XWayland too) the handle's bytes are the window's XID;
// on Wayland they are a text handle, which names no X11 window.
uint64_t Gimp3Backend::WindowHandle(int32_t display) {
  GimpDisplay* found = display > 0 ? gimp_display_get_by_id(display) : nullptr;
  GBytes* handle = found ? gimp_display_get_window_handle(found) : nullptr;
  if (!handle) return 0;
  gsize size = 0;
  const auto* bytes = static_cast<const uint8_t*>(g_bytes_get_data(handle, &size));
  uint64_t window = 0;
  // A 4-byte handle is an XID widened to 64 bits, and an 8-byte one is copied whole. Any other
  // size, such as a Wayland text handle, gives 0.
  if (size == sizeof(uint32_t)) {
    uint32_t id = 0;
    std::memcpy(&id, bytes, size);
    window = id;
  } else if (size == sizeof(uint64_t)) {
    std::memcpy(&window, bytes, size);
  }
  g_bytes_unref(handle);
  return window;
}

}  // namespace tavik
