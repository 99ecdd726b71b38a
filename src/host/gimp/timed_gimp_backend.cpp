/*
 * Wraps another GimpBackend and forwards each call unchanged, timing it in microseconds. Each
 * wrapper hands its call to Timed under a fixed name. Timed adds the duration to that name's list
 * in times_, creating the list on first use. BenchLines later reads those lists and gives one
 * summary line per name. The wrapped backend is held by reference, so it must outlive this one.
 */
#include "host/gimp/timed_gimp_backend.h"

#include <chrono>
#include <cstdio>

#include "core/percentile.h"

namespace tavik {

// decltype(call()) makes Timed return exactly what the wrapped call returns, including void.
template <typename Call>
auto TimedGimpBackend::Timed(const char* name, Call call) -> decltype(call()) {
  // The time is recorded in a destructor, so a call that throws is timed and kept as the stack
  // unwinds.
  struct Stopwatch {
    std::vector<double>& times;
    // begin is set when the stopwatch is built, just before call() runs, so the time covers the
    // call and nothing before it.
    std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
    ~Stopwatch() {
      const std::chrono::duration<double, std::micro> spent =
          std::chrono::steady_clock::now() - begin;
      times.push_back(spent.count());
    }
  } stopwatch{times_[name]};
  // The stopwatch's destructor runs after call() returns, so the returned value is produced inside
  // the timed span.
  return call();
}

// Gives one line per name seen, in the map's alphabetical order of names. The maximum is taken as
// the 1.0 percentile.
std::vector<std::string> TimedGimpBackend::BenchLines() const {
  std::vector<std::string> lines;
  for (const auto& [call, values] : times_) {
    // snprintf cuts a line longer than 199 characters rather than overrunning text.
    char text[200];
    std::snprintf(text, sizeof text,
                  "bench gimp:%s count=%zu median_us=%.1f p99_us=%.1f max_us=%.1f", call.c_str(),
                  values.size(), Percentile(values, 0.5), Percentile(values, 0.99),
                  Percentile(values, 1.0));
    lines.push_back(text);
  }
  return lines;
}

bool TimedGimpBackend::LayerExists(int32_t layer) {
  // The string passed to Timed is the call's key in times_ and its name in BenchLines. Two calls
  // given the same name would share one list.
  return Timed("LayerExists", [&] { return gimp_.LayerExists(layer); });
}
GimpLayerFacts TimedGimpBackend::LayerFacts(int32_t layer) {
  return Timed("LayerFacts", [&] { return gimp_.LayerFacts(layer); });
}
int32_t TimedGimpBackend::ImageOf(int32_t layer) {
  return Timed("ImageOf", [&] { return gimp_.ImageOf(layer); });
}
bool TimedGimpBackend::ImageExists(int32_t image) {
  return Timed("ImageExists", [&] { return gimp_.ImageExists(image); });
}
std::string TimedGimpBackend::ImageName(int32_t image) {
  return Timed("ImageName", [&] { return gimp_.ImageName(image); });
}
QSize TimedGimpBackend::ImageSize(int32_t image) {
  return Timed("ImageSize", [&] { return gimp_.ImageSize(image); });
}
std::string TimedGimpBackend::TemporaryFileName() {
  return Timed("TemporaryFileName", [&] { return gimp_.TemporaryFileName(); });
}
GimpPatternPixels TimedGimpBackend::ActivePattern() {
  return Timed("ActivePattern", [&] { return gimp_.ActivePattern(); });
}
int TimedGimpBackend::BytesPerPixel(int32_t layer, GimpPixelLayout layout) {
  return Timed("BytesPerPixel", [&] { return gimp_.BytesPerPixel(layer, layout); });
}
bool TimedGimpBackend::LayerLayoutIs(int32_t layer, GimpPixelLayout layout) {
  return Timed("LayerLayoutIs", [&] { return gimp_.LayerLayoutIs(layer, layout); });
}
void TimedGimpBackend::ReadPixels(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                  uint8_t* bytes) {
  // For a void call Timed returns void, and the time is still recorded.
  Timed("ReadPixels", [&] { gimp_.ReadPixels(layer, rect, layout, bytes); });
}
void TimedGimpBackend::WriteThroughShadow(int32_t layer, const QRect& rect, GimpPixelLayout layout,
                                          const uint8_t* bytes) {
  // The time includes GIMP's shadow merge and update inside the wrapped call, not just the write.
  Timed("WriteThroughShadow", [&] { gimp_.WriteThroughShadow(layer, rect, layout, bytes); });
}
void TimedGimpBackend::FillNewLayer(int32_t layer, GimpPixelLayout layout, const uint8_t* bytes) {
  Timed("FillNewLayer", [&] { gimp_.FillNewLayer(layer, layout, bytes); });
}
void TimedGimpBackend::ConvertPixels(int32_t layer, GimpPixelLayout from, GimpPixelLayout to,
                                     const uint8_t* in, uint8_t* out, int64_t count) {
  Timed("ConvertPixels", [&] { gimp_.ConvertPixels(layer, from, to, in, out, count); });
}
bool TimedGimpBackend::SelectionIsEmpty(int32_t image) {
  return Timed("SelectionIsEmpty", [&] { return gimp_.SelectionIsEmpty(image); });
}
Plane TimedGimpBackend::SelectionValues(int32_t image, const QRect& rect) {
  return Timed("SelectionValues", [&] { return gimp_.SelectionValues(image, rect); });
}
int32_t TimedGimpBackend::SaveSelection(int32_t image) {
  return Timed("SaveSelection", [&] { return gimp_.SaveSelection(image); });
}
void TimedGimpBackend::RestoreSelection(int32_t image, int32_t channel) {
  Timed("RestoreSelection", [&] { gimp_.RestoreSelection(image, channel); });
}
bool TimedGimpBackend::SelectExactly(int32_t image, const QRect& rect) {
  return Timed("SelectExactly", [&] { return gimp_.SelectExactly(image, rect); });
}
void TimedGimpBackend::SelectNone(int32_t image) {
  Timed("SelectNone", [&] { gimp_.SelectNone(image); });
}
QRect TimedGimpBackend::EditableArea(int32_t layer) {
  return Timed("EditableArea", [&] { return gimp_.EditableArea(layer); });
}
void TimedGimpBackend::UndoGroupStart(int32_t image) {
  Timed("UndoGroupStart", [&] { gimp_.UndoGroupStart(image); });
}
void TimedGimpBackend::UndoGroupEnd(int32_t image) {
  Timed("UndoGroupEnd", [&] { gimp_.UndoGroupEnd(image); });
}
void TimedGimpBackend::UndoFreeze(int32_t image) {
  Timed("UndoFreeze", [&] { gimp_.UndoFreeze(image); });
}
void TimedGimpBackend::UndoThaw(int32_t image) {
  Timed("UndoThaw", [&] { gimp_.UndoThaw(image); });
}
void TimedGimpBackend::FillSelection(int32_t layer, const std::array<uint8_t, 3>& colour) {
  Timed("FillSelection", [&] { gimp_.FillSelection(layer, colour); });
}
GimpNewImage TimedGimpBackend::NewImage(QSize size, bool alpha) {
  return Timed("NewImage", [&] { return gimp_.NewImage(size, alpha); });
}
int32_t TimedGimpBackend::NewDisplay(int32_t image) {
  return Timed("NewDisplay", [&] { return gimp_.NewDisplay(image); });
}
void TimedGimpBackend::FlushDisplays() {
  Timed("FlushDisplays", [&] { gimp_.FlushDisplays(); });
}
void TimedGimpBackend::Message(const std::string& text) {
  Timed("Message", [&] { gimp_.Message(text); });
}
uint64_t TimedGimpBackend::WindowHandle(int32_t display) {
  return Timed("WindowHandle", [&] { return gimp_.WindowHandle(display); });
}

// Times the whole backdrop render behind this one call.
std::vector<uint8_t> TimedGimpBackend::VisibleLayers(int32_t layer, GimpStackSide side,
                                                     const QRect& rect) {
  return Timed("VisibleLayers", [&] { return gimp_.VisibleLayers(layer, side, rect); });
}
// Timed like the rest, though it only reads the layer's opacity and mode.
LayerLook TimedGimpBackend::LayerLookOf(int32_t layer) {
  return Timed("LayerLookOf", [&] { return gimp_.LayerLookOf(layer); });
}

}  // namespace tavik
