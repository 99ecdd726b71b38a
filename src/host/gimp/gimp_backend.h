#pragma once
// What the GIMP host asks of GIMP, in a few calls of our own; one thin
// implementation per libgimp version. Layers, images and displays are named
// by GIMP's ids, which every version keeps. A call GIMP refuses raises a
// RunError (HostCallFailed) unless its comment says otherwise.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/backdrop.h"
#include "core/plane.h"

namespace tavik {

// A layer as GIMP describes it now.
struct GimpLayerFacts {
  bool hasPixels = false;                                  // a drawable with pixels, not a group
  bool layerMask = false, channel = false, group = false;  // drawables that are no layer
  bool rgb = false;
  bool grey = false, indexed = false;  // the modes other than RGB
  bool alpha = false;
  QSize size;      // the layer's own size
  QPoint offsets;  // its top left in the image
};

// The pixel layouts the host moves: 8-bit non-linear RGB or RGBA in the
// image's colour space, or the layer's own layout at its precision (8, 16
// or 32 bits, integer or float, linear or not). GIMP's babl converts.
enum class GimpPixelLayout { Rgb8, Rgba8, Layer };

// GIMP's active pattern as GIMP gives its bytes: 1 to 4 a pixel (grey,
// grey and alpha, RGB, RGBA), row after row.
struct GimpPatternPixels {
  int width = 0, height = 0, bytesPerPixel = 0;
  std::vector<uint8_t> bytes;
};

// A new image and its one layer.
struct GimpNewImage {
  int32_t image = 0, layer = 0;
};

// The layers of an image that lie under a layer, or over it, in GIMP's
// stack.
enum class GimpStackSide { Under, Over };

class GimpBackend {
 public:
  virtual ~GimpBackend() = default;

  // The layer is still in GIMP (the painter may have deleted it).
  virtual bool LayerExists(int32_t layer) = 0;
  virtual GimpLayerFacts LayerFacts(int32_t layer) = 0;
  virtual int32_t ImageOf(int32_t layer) = 0;
  // The image is open in GIMP now.
  virtual bool ImageExists(int32_t image) = 0;
  // GIMP's name for the image, as its title bar shows it; "" when it has none.
  virtual std::string ImageName(int32_t image) = 0;
  virtual QSize ImageSize(int32_t image) = 0;
  // A file name GIMP gives for temporary files (it need not exist).
  virtual std::string TemporaryFileName() = 0;
  // The active pattern of GIMP's context; empty when there is none.
  virtual GimpPatternPixels ActivePattern() = 0;

  // The bytes a pixel of the layer takes in layout.
  virtual int BytesPerPixel(int32_t layer, GimpPixelLayout layout) = 0;
  // The layer's own layout is exactly this one: nothing to convert.
  virtual bool LayerLayoutIs(int32_t layer, GimpPixelLayout layout) = 0;
  // The layer's pixels over rect (layer coordinates) in layout, into bytes:
  // rect.width() pixels a row, no padding.
  virtual void ReadPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                          uint8_t* bytes) = 0;
  // Writes pixels of rect, laid out as ReadPixels gives them, into the
  // layer's shadow, merges the shadow into the layer over the selection's
  // bounds (an undo step of its own, or part of the group under way) and
  // marks the area changed; displays show it at the next FlushDisplays.
  // The shadow is let go after the merge: GIMP would keep it, the layer's
  // size, until the plug-in ends.
  virtual void WriteThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                  const uint8_t* bytes) = 0;
  // Writes pixels over all of a layer just made, with no undo step.
  virtual void FillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) = 0;
  // Converts count pixels of the layer from one layout to another.
  virtual void ConvertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to,
                             const uint8_t* in, uint8_t* out, int64_t count) = 0;

  virtual bool SelectionIsEmpty(int32_t image) = 0;
  // The selection's values over rect (image coordinates) as GIMP keeps
  // them, 255 wholly selected; 0 where rect reaches past the image.
  virtual Plane SelectionValues(int32_t image, const QRect& rect) = 0;
  // Keeps the selection as a channel of the image and returns its id; 0
  // when GIMP refused.
  virtual int32_t SaveSelection(int32_t image) = 0;
  // Makes a channel kept by SaveSelection the selection again, value for
  // value, and removes the channel.
  virtual void RestoreSelection(int32_t image, int32_t channel) = 0;
  // Selects rect (image coordinates) sharp-edged, the painter's feather and
  // antialias settings kept; false when GIMP refused.
  virtual bool SelectExactly(int32_t image, const QRect& rect) = 0;
  // Never raises (an undo step under way ends with it), nor UndoGroupEnd.
  virtual void SelectNone(int32_t image) = 0;
  // The part of the layer a filter may change now (the selection's bounds
  // on it, all of it without a selection), in layer coordinates; empty when
  // the selection misses the layer.
  virtual QRect EditableArea(int32_t layer) = 0;

  virtual void UndoGroupStart(int32_t image) = 0;
  virtual void UndoGroupEnd(int32_t image) = 0;
  // What the image goes through between these two keeps no undo step
  // (GIMP's undo frozen); it must end as it was, or GIMP's undo goes wrong.
  virtual void UndoFreeze(int32_t image) = 0;
  virtual void UndoThaw(int32_t image) = 0;
  // GIMP's own Edit > Fill of the selection on the layer with a colour
  // (8-bit non-linear RGB), an undo step of its own, as the painter would.
  virtual void FillSelection(int32_t layer, const std::array<uint8_t, 3>& colour) = 0;

  // A new RGB image of size with one layer named "Tavik", with alpha or
  // opaque.
  virtual GimpNewImage NewImage(QSize size, bool alpha) = 0;
  // A display of the image; 0 in a GIMP without windows.
  virtual int32_t NewDisplay(int32_t image) = 0;
  // GIMP's displays show what changed since the last flush. GIMP renders
  // the image for them then, all of it if a whole-layer change is pending.
  virtual void FlushDisplays() = 0;
  // A message to the painter, in GIMP's own way.
  virtual void Message(const std::string& text) = 0;
  // The X11 window id of the display's window; 0 when there is none or
  // GIMP does not run on X11.
  virtual uint64_t WindowHandle(int32_t display) = 0;

  // The backdrop. The visible layers on that side of the layer (in its
  // group and in each group around it), composited as GIMP shows them,
  // over rect (image coordinates, inside the image) as 8-bit non-linear
  // RGBA, rect.width() pixels a row; empty when no visible layer lies on
  // that side. GIMP's image is left as it was.
  virtual std::vector<uint8_t> VisibleLayers(int32_t /*layer*/, GimpStackSide /*side*/,
                                             const QRect& /*rect*/) {
    return {};
  }
  // How the layer mixes with what is under it: its mode (the modes a
  // LayerMix has no name for are shown as normal) and opacity.
  virtual LayerLook LayerLookOf(int32_t /*layer*/) { return {}; }
};

}  // namespace tavik
