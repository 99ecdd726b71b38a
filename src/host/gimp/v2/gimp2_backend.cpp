/*
 * Implements GimpBackend over libgimp 2.0. Pixels move one of two ways. An 8-bit gamma RGB layer
 * read or written in its own layout goes through the old tile API. Any other layer goes through
 * GEGL buffers, with babl converting formats. babl and GEGL start lazily, once, on the first call
 * that needs them. Selection and fill calls push and pop GIMP's context so that the user's
 * feather, antialias and foreground settings stay unchanged. Failed GIMP calls that the painting
 * depends on throw RunError HostCallFailed.
 */
#include "host/gimp/v2/gimp2_backend.h"

#include <libgimp/gimp.h>

#include <cstring>
#include <vector>

#include "core/run_error.h"
#include "host/gimp/gegl/gegl_pixels.h"

namespace tavik {

namespace {

// babl and GEGL start only when a layer needs them: their start costs a
// plug-in more than a whole 8-bit layer's round trip. babl starts without
// the conversion cache GIMP keeps for the user: from it babl builds tables
// of hundreds of MiB for conversions GIMP uses often, seconds before the
// first pixel, where finding the two conversions the plug-in needs afresh
// takes a fraction of a second.
void StartGegl() {
  // Runs once, through a function-local static. The variable is set before gegl_init, so babl sees
  // it when it starts.
  static const bool started =
      (g_setenv("BABL_INHIBIT_CACHE", "1", TRUE), gegl_init(nullptr, nullptr), true);
  (void)started;
}

// The layout's babl format; the 8-bit ones in the layer's colour space, so
// that babl converts precision and gamma only.
const Babl* Format(int32_t layer, GimpPixelLayout layout) {
  // Started here because babl_format_with_space needs babl running.
  StartGegl();
  const Babl* own = gimp_drawable_get_format(layer);
  switch (layout) {
    // Example: for a layer in a non-sRGB space, "R'G'B' u8" in that space means babl changes only
    // the precision and gamma, not the colours.
    case GimpPixelLayout::Rgb8: return babl_format_with_space("R'G'B' u8", own);
    case GimpPixelLayout::Rgba8: return babl_format_with_space("R'G'B'A u8", own);
    case GimpPixelLayout::Layer: break;
  }
  // Layer layout is the layer's own format, so no conversion is needed.
  return own;
}

// An 8-bit non-linear RGB(A) layer moves through GIMP 2.10's tile API as
// its own bytes, with no babl: a layout that is the layer's own.
bool ByTiles(int32_t layer, GimpPixelLayout layout) {
  // Example: a u8-gamma RGBA layer read as Rgba8 or Layer uses tiles. Read as Rgb8 it does not,
  // because the alpha would have to be dropped by babl.
  if (gimp_image_get_precision(gimp_item_get_image(layer)) != GIMP_PRECISION_U8_GAMMA ||
      !gimp_drawable_is_rgb(layer))
    return false;
  const GimpPixelLayout own =
      gimp_drawable_has_alpha(layer) ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8;
  return layout == GimpPixelLayout::Layer || layout == own;
}

// The tile API is deprecated in 2.10 for GEGL's buffers, which need babl.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void ReadTiles(int32_t layer, const QRect& rect, uint8_t* bytes) {
  GimpDrawable* drawable = gimp_drawable_get(layer);
  if (!drawable) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's pixels");
  GimpPixelRgn region;
  // Not dirty and not the shadow: a plain read of the layer's own tiles.
  gimp_pixel_rgn_init(&region, drawable, rect.x(), rect.y(), rect.width(), rect.height(), FALSE,
                      FALSE);
  gimp_pixel_rgn_get_rect(&region, bytes, rect.x(), rect.y(), rect.width(), rect.height());
  gimp_drawable_detach(drawable);
}

void WriteTiles(int32_t layer, const QRect& rect, const uint8_t* bytes, bool shadow) {
  GimpDrawable* drawable = gimp_drawable_get(layer);
  if (!drawable) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's pixels");
  GimpPixelRgn region;
  // Dirty so that GIMP keeps the change. shadow chooses the shadow tiles for an undoable merge, or
  // the layer itself for a new layer.
  gimp_pixel_rgn_init(&region, drawable, rect.x(), rect.y(), rect.width(), rect.height(), TRUE,
                      shadow);
  gimp_pixel_rgn_set_rect(&region, bytes, rect.x(), rect.y(), rect.width(), rect.height());
  // Flushed before detaching so that the written tiles reach GIMP.
  gimp_drawable_flush(drawable);
  gimp_drawable_detach(drawable);
}
#pragma GCC diagnostic pop

}  // namespace

bool Gimp2Backend::LayerExists(int32_t layer) { return gimp_item_is_valid(layer); }

GimpLayerFacts Gimp2Backend::LayerFacts(int32_t layer) {
  GimpLayerFacts facts;
  facts.layerMask = gimp_item_is_layer_mask(layer);
  // Layer masks are excluded, so channel means a plain channel only.
  facts.channel = gimp_item_is_channel(layer) && !facts.layerMask;
  facts.group = gimp_item_is_group(layer);
  // Groups are drawables but their pixels come from their children, so they count as having none
  // of their own.
  facts.hasPixels = gimp_item_is_drawable(layer) && !facts.group;
  facts.rgb = gimp_drawable_is_rgb(layer);
  facts.grey = gimp_drawable_is_gray(layer);
  facts.indexed = gimp_drawable_is_indexed(layer);
  facts.alpha = gimp_drawable_has_alpha(layer);
  facts.size = QSize(gimp_drawable_width(layer), gimp_drawable_height(layer));
  gint x = 0, y = 0;
  gimp_drawable_offsets(layer, &x, &y);
  facts.offsets = QPoint(x, y);
  return facts;
}

int32_t Gimp2Backend::ImageOf(int32_t layer) { return gimp_item_get_image(layer); }

// Non-positive ids are refused before asking GIMP.
bool Gimp2Backend::ImageExists(int32_t image) { return image > 0 && gimp_image_is_valid(image); }

std::string Gimp2Backend::ImageName(int32_t image) {
  gchar* name = gimp_image_get_name(image);
  // A null name becomes an empty string. The name is g_free'd after copying.
  if (!name) return "";
  std::string result = name;
  g_free(name);
  return result;
}

QSize Gimp2Backend::ImageSize(int32_t image) {
  return QSize(gimp_image_width(image), gimp_image_height(image));
}

std::string Gimp2Backend::TemporaryFileName() {
  gchar* name = gimp_temp_name("png");
  // A send cannot go on without the file, so a missing name throws.
  if (!name) throw RunError(errors::HostCallFailed, "GIMP did not name a temporary file");
  std::string result = name;
  g_free(name);
  return result;
}

GimpPatternPixels Gimp2Backend::ActivePattern() {
  GimpPatternPixels pattern;
  gchar* name = gimp_context_get_pattern();
  // With no active pattern the result keeps width 0, which GimpPatternGrey turns into an empty
  // plane.
  if (!name) return pattern;
  gint count = 0;
  guint8* bytes = nullptr;
  const bool got = gimp_pattern_get_pixels(name, &pattern.width, &pattern.height,
                                           &pattern.bytesPerPixel, &count, &bytes);
  g_free(name);
  // The bytes are copied only when GIMP gave some, and they are freed either way.
  if (got && bytes && count > 0) pattern.bytes.assign(bytes, bytes + count);
  g_free(bytes);
  return pattern;
}

int Gimp2Backend::BytesPerPixel(int32_t layer, GimpPixelLayout layout) {
  // On the tile path the layout is the layer's own, so GIMP's bpp is the layout's size.
  if (ByTiles(layer, layout)) return gimp_drawable_bpp(layer);
  return babl_format_get_bytes_per_pixel(Format(layer, layout));
}

bool Gimp2Backend::LayerLayoutIs(int32_t layer, GimpPixelLayout layout) {
  // A tile-able layer matches exactly the layouts ByTiles accepts. For any other layer the babl
  // format pointers are compared, so Layer always matches.
  if (ByTiles(layer, GimpPixelLayout::Layer)) return ByTiles(layer, layout);
  return Format(layer, layout) == gimp_drawable_get_format(layer);
}

void Gimp2Backend::ReadPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                              uint8_t* bytes) {
  // An empty rectangle touches neither tiles nor GEGL.
  if (rect.isEmpty()) return;
  if (ByTiles(layer, layout)) return ReadTiles(layer, rect, bytes);
  StartGegl();
  GeglBuffer* buffer = gimp_drawable_get_buffer(layer);
  if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's pixels");
  const Babl* format = Format(layer, layout);
  GetPixels(buffer, rect, format, bytes);
  g_object_unref(buffer);
}

void Gimp2Backend::WriteThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                      const uint8_t* bytes) {
  // Both paths write into the layer's shadow. Nothing reaches the layer until the merge below.
  if (ByTiles(layer, layout)) {
    WriteTiles(layer, rect, bytes, true);
  } else {
    StartGegl();
    GeglBuffer* shadow = gimp_drawable_get_shadow_buffer(layer);
    if (!shadow) throw RunError(errors::HostCallFailed, "GIMP did not give the layer's shadow");
    SetPixels(shadow, rect, Format(layer, layout), bytes);
    g_object_unref(shadow);
  }
  // TRUE merges with undo: GIMP records the change in the image's undo, weighted by the selection.
  const bool merged = gimp_drawable_merge_shadow(layer, TRUE);
  // The shadow is freed whether or not the merge worked, before the failure is raised.
  gimp_drawable_free_shadow(layer);
  if (!merged)
    throw RunError(errors::HostCallFailed, "GIMP did not take the painting into the layer");
  // Marks only the written rectangle as changed, so displays redraw just that part.
  gimp_drawable_update(layer, rect.x(), rect.y(), rect.width(), rect.height());
}

void Gimp2Backend::FillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) {
  // The whole layer from its own origin, since bytes must cover all of it.
  const QRect all(0, 0, gimp_drawable_width(layer), gimp_drawable_height(layer));
  if (ByTiles(layer, layout)) {
    // Written straight into the layer, not the shadow: a new layer needs no undo.
    WriteTiles(layer, all, bytes, false);
  } else {
    StartGegl();
    GeglBuffer* buffer = gimp_drawable_get_buffer(layer);
    if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the new layer's pixels");
    SetPixels(buffer, all, Format(layer, layout), bytes);
    g_object_unref(buffer);
  }
  gimp_drawable_update(layer, 0, 0, all.width(), all.height());
}

void Gimp2Backend::ConvertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to,
                                 const uint8_t* in, uint8_t* out, int64_t count) {
  // babl_fish builds the converter between the two formats; count is in pixels, not bytes.
  babl_process(babl_fish(Format(layer, from), Format(layer, to)), in, out, count);
}

bool Gimp2Backend::SelectionIsEmpty(int32_t image) { return gimp_selection_is_empty(image); }

bool Gimp2Backend::SelectExactly(int32_t image, const QRect& rect) {
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  // REPLACE with feather and antialias off makes the selection exactly this rectangle, with hard
  // edges.
  const bool selected = gimp_image_select_rectangle(image, GIMP_CHANNEL_OP_REPLACE, rect.x(),
                                                    rect.y(), rect.width(), rect.height());
  gimp_context_pop();
  return selected;
}

void Gimp2Backend::SelectNone(int32_t image) { gimp_selection_none(image); }

// The selection's values as GIMP keeps them. A one-byte selection (an
// 8-bit image's) comes through the tile API, so that babl and GEGL need
// not start for it; a wider one is read as linear grey through GEGL.
Plane Gimp2Backend::SelectionValues(int32_t image, const QRect& rect) {
  Plane values(rect.width(), rect.height());  // past the image the selection holds nothing
  const int32_t selection = gimp_image_get_selection(image);
  if (selection <= 0) throw RunError(errors::HostCallFailed, "GIMP did not give the selection");
  // Clipped to the image. Example: rect (-10,0,20,5) in a wide image gives inside (0,0,10,5),
  // which lands at column 10 of values.
  const QRect inside = rect & QRect(0, 0, gimp_image_width(image), gimp_image_height(image));
  if (inside.isEmpty()) return values;
  std::vector<uint8_t> bytes(size_t(inside.width()) * inside.height());
  // A one-byte selection is read through tiles, so babl and GEGL need not start.
  if (gimp_drawable_bpp(selection) == 1) {
    ReadTiles(selection, inside, bytes.data());
  } else {
    StartGegl();
    GeglBuffer* buffer = gimp_drawable_get_buffer(selection);
    if (!buffer) throw RunError(errors::HostCallFailed, "GIMP did not give the selection");
    // Read as "Y u8", so a wider selection comes through as linear 8-bit grey.
    GetPixels(buffer, inside, babl_format("Y u8"), bytes.data());
    g_object_unref(buffer);
  }
  // Rows are copied at inside's offset within rect, leaving the parts outside the image as they
  // were made.
  for (int y = 0; y < inside.height(); ++y)
    std::memcpy(values.Row(inside.y() - rect.y() + y) + (inside.x() - rect.x()),
                &bytes[size_t(y) * inside.width()], size_t(inside.width()));
  return values;
}

int32_t Gimp2Backend::SaveSelection(int32_t image) {
  const int32_t channel = gimp_selection_save(image);
  // A failed save becomes 0, the value meaning no saved selection.
  return channel > 0 ? channel : 0;
}

void Gimp2Backend::RestoreSelection(int32_t image, int32_t channel) {
  gimp_context_push();
  gimp_context_set_feather(FALSE);
  gimp_context_set_antialias(FALSE);
  // Replaces the selection with the channel, with feather and antialias off. The channel is then
  // removed, since it existed only to hold the selection.
  gimp_image_select_item(image, GIMP_CHANNEL_OP_REPLACE, channel);
  gimp_context_pop();
  gimp_image_remove_channel(image, channel);
}

QRect Gimp2Backend::EditableArea(int32_t layer) {
  gint x = 0, y = 0, width = 0, height = 0;
  // When the selection misses the layer, GIMP reports no intersection and the result is an empty
  // rectangle.
  if (!gimp_drawable_mask_intersect(layer, &x, &y, &width, &height)) return QRect();
  return QRect(x, y, width, height);
}

void Gimp2Backend::UndoGroupStart(int32_t image) { gimp_image_undo_group_start(image); }

void Gimp2Backend::UndoGroupEnd(int32_t image) { gimp_image_undo_group_end(image); }

void Gimp2Backend::UndoFreeze(int32_t image) { gimp_image_undo_freeze(image); }

void Gimp2Backend::UndoThaw(int32_t image) { gimp_image_undo_thaw(image); }

void Gimp2Backend::FillSelection(int32_t layer, const std::array<uint8_t, 3>& colour) {
  GimpRGB rgb;
  gimp_rgb_set_uchar(&rgb, colour[0], colour[1], colour[2]);
  // The foreground is set inside a pushed context, so the user's colour is back after the pop,
  // even before a failure throws.
  gimp_context_push();
  gimp_context_set_foreground(&rgb);
  const bool filled = gimp_drawable_edit_fill(layer, GIMP_FILL_FOREGROUND);
  gimp_context_pop();
  if (!filled) throw RunError(errors::HostCallFailed, "GIMP did not fill the selection");
}

GimpNewImage Gimp2Backend::NewImage(QSize size, bool alpha) {
  // Always RGB; the alpha choice only sets the layer's type below.
  const int32_t image = gimp_image_new(size.width(), size.height(), GIMP_RGB);
  if (image <= 0) throw RunError(errors::HostCallFailed, "GIMP could not make a new image");
  const int32_t layer =
      gimp_layer_new(image, "Tavik", size.width(), size.height(),
                     alpha ? GIMP_RGBA_IMAGE : GIMP_RGB_IMAGE, 100, GIMP_LAYER_MODE_NORMAL);
  if (layer <= 0 || !gimp_image_insert_layer(image, layer, 0, 0))
    throw RunError(errors::HostCallFailed, "GIMP could not make a layer in a new image");
  return {image, layer};
}

int32_t Gimp2Backend::NewDisplay(int32_t image) {
  const int32_t display = gimp_display_new(image);
  return display > 0 ? display : 0;
}

void Gimp2Backend::FlushDisplays() { gimp_displays_flush(); }

void Gimp2Backend::Message(const std::string& text) { gimp_message(text.c_str()); }

uint64_t Gimp2Backend::WindowHandle(int32_t display) {
  // 0 means no display, and it is not passed on to GIMP.
  return display > 0 ? gimp_display_get_window_handle(display) : 0;
}

}  // namespace tavik
