/*
 * Declares the libgimp 2.0 side of the host: a GimpBackend whose methods callers reach through the
 * base class, so it and Gimp3Backend can stand in for each other. Layers, images, channels and
 * displays are passed as int32_t ids, and rectangles and sizes as Qt types.
 */
#pragma once
// The GIMP host's calls over libgimp 2.0 (GIMP 2.10).
#include "host/gimp/gimp_backend.h"

namespace tavik {

// Every member is an override and the class declares no fields, so it keeps no state between
// calls; all it knows comes from GIMP on each call.
class Gimp2Backend : public GimpBackend {
 public:
  bool LayerExists(int32_t layer) override;
  GimpLayerFacts LayerFacts(int32_t layer) override;
  int32_t ImageOf(int32_t layer) override;
  bool ImageExists(int32_t image) override;
  std::string ImageName(int32_t image) override;
  QSize ImageSize(int32_t image) override;
  std::string TemporaryFileName() override;
  GimpPatternPixels ActivePattern() override;
  int BytesPerPixel(int32_t layer, GimpPixelLayout layout) override;
  bool LayerLayoutIs(int32_t layer, GimpPixelLayout layout) override;
  void ReadPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                  uint8_t* bytes) override;
  void WriteThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                          const uint8_t* bytes) override;
  void FillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) override;
  void ConvertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to, const uint8_t* in,
                     uint8_t* out, int64_t count) override;
  bool SelectionIsEmpty(int32_t image) override;
  Plane SelectionValues(int32_t image, const QRect& rect) override;
  // The id returned here is the channel that RestoreSelection takes back later in the same image,
  // so the two are called as a pair.
  int32_t SaveSelection(int32_t image) override;
  void RestoreSelection(int32_t image, int32_t channel) override;
  bool SelectExactly(int32_t image, const QRect& rect) override;
  void SelectNone(int32_t image) override;
  QRect EditableArea(int32_t layer) override;
  void UndoGroupStart(int32_t image) override;
  void UndoGroupEnd(int32_t image) override;
  void UndoFreeze(int32_t image) override;
  void UndoThaw(int32_t image) override;
  void FillSelection(int32_t layer, const std::array<uint8_t, 3>& colour) override;
  GimpNewImage NewImage(QSize size, bool alpha) override;
  int32_t NewDisplay(int32_t image) override;
  void FlushDisplays() override;
  void Message(const std::string& text) override;
  uint64_t WindowHandle(int32_t display) override;
  // The backdrop (gimp2_backdrop.cpp).
  std::vector<uint8_t> VisibleLayers(int32_t layer, GimpStackSide side, const QRect& rect) override;
  // Declared with VisibleLayers under the backdrop heading, so its body sits in the backdrop file
  // rather than with the other calls.
  LayerLook LayerLookOf(int32_t layer) override;
};

}  // namespace tavik
