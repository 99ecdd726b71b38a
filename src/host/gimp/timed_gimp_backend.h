#pragma once
// A GimpBackend that times every call it passes on to another, for the
// benchmarks: where a send's time goes, GIMP's side call by call.
#include <map>
#include <string>
#include <vector>

#include "host/gimp/gimp_backend.h"

namespace tavik {

class TimedGimpBackend : public GimpBackend {
 public:
  // gimp outlives this backend.
  explicit TimedGimpBackend(GimpBackend& gimp) : gimp_(gimp) {}

  // "bench gimp:CALL count=N median_us=X p99_us=Y max_us=Z", a line a call.
  std::vector<std::string> BenchLines() const;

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

 private:
  // Runs call and keeps its time under name; a call that raises is kept too.
  template <typename Call>
  auto timed(const char* name, Call call) -> decltype(call());

  GimpBackend& gimp_;
  std::map<std::string, std::vector<double>> times_;  // microseconds by call
};

}  // namespace tavik
