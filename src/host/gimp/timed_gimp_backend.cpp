#include "host/gimp/timed_gimp_backend.h"

#include <chrono>
#include <cstdio>

#include "core/percentile.h"

namespace tavik {

template <typename Call>
auto TimedGimpBackend::timed(const char* name, Call call) -> decltype(call()) {
  struct Stopwatch {
    std::vector<double>& times;
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
    ~Stopwatch() {
      const std::chrono::duration<double, std::micro> spent =
          std::chrono::steady_clock::now() - begin;
      times.push_back(spent.count());
    }
  } stopwatch{times_[name]};
  return call();
}

std::vector<std::string> TimedGimpBackend::BenchLines() const {
  std::vector<std::string> lines;
  for (const auto& [call, values] : times_) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "bench gimp:%s count=%zu median_us=%.1f p99_us=%.1f max_us=%.1f", call.c_str(),
                  values.size(), Percentile(values, 0.5), Percentile(values, 0.99),
                  Percentile(values, 1.0));
    lines.push_back(text);
  }
  return lines;
}

bool TimedGimpBackend::layerExists(int32_t layer) {
  return timed("layerExists", [&] { return gimp_.layerExists(layer); });
}
GimpLayerFacts TimedGimpBackend::layerFacts(int32_t layer) {
  return timed("layerFacts", [&] { return gimp_.layerFacts(layer); });
}
int32_t TimedGimpBackend::imageOf(int32_t layer) {
  return timed("imageOf", [&] { return gimp_.imageOf(layer); });
}
bool TimedGimpBackend::imageExists(int32_t image) {
  return timed("imageExists", [&] { return gimp_.imageExists(image); });
}
std::string TimedGimpBackend::imageName(int32_t image) {
  return timed("imageName", [&] { return gimp_.imageName(image); });
}
QSize TimedGimpBackend::imageSize(int32_t image) {
  return timed("imageSize", [&] { return gimp_.imageSize(image); });
}
std::string TimedGimpBackend::temporaryFileName() {
  return timed("temporaryFileName", [&] { return gimp_.temporaryFileName(); });
}
GimpPatternPixels TimedGimpBackend::activePattern() {
  return timed("activePattern", [&] { return gimp_.activePattern(); });
}
int TimedGimpBackend::bytesPerPixel(int32_t layer, GimpPixelLayout layout) {
  return timed("bytesPerPixel", [&] { return gimp_.bytesPerPixel(layer, layout); });
}
bool TimedGimpBackend::layerLayoutIs(int32_t layer, GimpPixelLayout layout) {
  return timed("layerLayoutIs", [&] { return gimp_.layerLayoutIs(layer, layout); });
}
void TimedGimpBackend::readPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                  uint8_t* bytes) {
  timed("readPixels", [&] { gimp_.readPixels(layer, rect, layout, bytes); });
}
void TimedGimpBackend::writeThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                          const uint8_t* bytes) {
  timed("writeThroughShadow", [&] { gimp_.writeThroughShadow(layer, rect, layout, bytes); });
}
void TimedGimpBackend::fillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) {
  timed("fillNewLayer", [&] { gimp_.fillNewLayer(layer, layout, bytes); });
}
void TimedGimpBackend::convertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to,
                                     const uint8_t* in, uint8_t* out, int64_t count) {
  timed("convertPixels", [&] { gimp_.convertPixels(layer, from, to, in, out, count); });
}
bool TimedGimpBackend::selectionIsEmpty(int32_t image) {
  return timed("selectionIsEmpty", [&] { return gimp_.selectionIsEmpty(image); });
}
Plane TimedGimpBackend::selectionValues(int32_t image, const QRect& rect) {
  return timed("selectionValues", [&] { return gimp_.selectionValues(image, rect); });
}
int32_t TimedGimpBackend::saveSelection(int32_t image) {
  return timed("saveSelection", [&] { return gimp_.saveSelection(image); });
}
void TimedGimpBackend::restoreSelection(int32_t image, int32_t channel) {
  timed("restoreSelection", [&] { gimp_.restoreSelection(image, channel); });
}
bool TimedGimpBackend::selectExactly(int32_t image, const QRect& rect) {
  return timed("selectExactly", [&] { return gimp_.selectExactly(image, rect); });
}
void TimedGimpBackend::selectNone(int32_t image) {
  timed("selectNone", [&] { gimp_.selectNone(image); });
}
QRect TimedGimpBackend::editableArea(int32_t layer) {
  return timed("editableArea", [&] { return gimp_.editableArea(layer); });
}
void TimedGimpBackend::undoGroupStart(int32_t image) {
  timed("undoGroupStart", [&] { gimp_.undoGroupStart(image); });
}
void TimedGimpBackend::undoGroupEnd(int32_t image) {
  timed("undoGroupEnd", [&] { gimp_.undoGroupEnd(image); });
}
GimpNewImage TimedGimpBackend::newImage(QSize size, bool alpha) {
  return timed("newImage", [&] { return gimp_.newImage(size, alpha); });
}
int32_t TimedGimpBackend::newDisplay(int32_t image) {
  return timed("newDisplay", [&] { return gimp_.newDisplay(image); });
}
void TimedGimpBackend::flushDisplays() {
  timed("flushDisplays", [&] { gimp_.flushDisplays(); });
}
void TimedGimpBackend::message(const std::string& text) {
  timed("message", [&] { gimp_.message(text); });
}
uint64_t TimedGimpBackend::windowHandle(int32_t display) {
  return timed("windowHandle", [&] { return gimp_.windowHandle(display); });
}

}  // namespace tavik
