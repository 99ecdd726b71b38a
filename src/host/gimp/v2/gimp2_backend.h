#pragma once
// The GIMP host's calls over libgimp 2.0 (GIMP 2.10).
#include "host/gimp/gimp_backend.h"

namespace tavik {

class Gimp2Backend : public GimpBackend {
 public:
  bool layerExists(int32_t layer) override;
  GimpLayerFacts layerFacts(int32_t layer) override;
  int32_t imageOf(int32_t layer) override;
  bool imageExists(int32_t image) override;
  std::string imageName(int32_t image) override;
  QSize imageSize(int32_t image) override;
  std::string temporaryFileName() override;
  GimpPatternPixels activePattern() override;
  int bytesPerPixel(int32_t layer, GimpPixelLayout layout) override;
  bool layerLayoutIs(int32_t layer, GimpPixelLayout layout) override;
  void readPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                  uint8_t* bytes) override;
  void writeThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                          const uint8_t* bytes) override;
  void fillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) override;
  void convertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to, const uint8_t* in,
                     uint8_t* out, int64_t count) override;
  bool selectionIsEmpty(int32_t image) override;
  Plane selectionValues(int32_t image, const QRect& rect) override;
  int32_t saveSelection(int32_t image) override;
  void restoreSelection(int32_t image, int32_t channel) override;
  bool selectExactly(int32_t image, const QRect& rect) override;
  void selectNone(int32_t image) override;
  QRect editableArea(int32_t layer) override;
  void undoGroupStart(int32_t image) override;
  void undoGroupEnd(int32_t image) override;
  GimpNewImage newImage(QSize size, bool alpha) override;
  int32_t newDisplay(int32_t image) override;
  void flushDisplays() override;
  void message(const std::string& text) override;
  uint64_t windowHandle(int32_t display) override;
};

}  // namespace tavik
