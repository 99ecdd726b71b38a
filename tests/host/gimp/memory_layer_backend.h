/*
 * Keeps one layer's channel values as 16-bit numbers, row by row with a pixel's channels side by
 * side, and serves reads and writes in an 8-bit layout or the layer's own. A deep layer is
 * narrowed by (v + 128) / 257 and widened by times 257. Every rectangle read or written and every
 * display flush is noted, so tests can check exactly what the code under test touched. ScaleTo
 * changes the layer as a resize in GIMP would. The other backend calls answer fixed values.
 */
#pragma once
// A GimpBackend of the tests' own that keeps one RGB or RGBA layer in
// memory, 8-bit, or 16 bits a channel (its own layout then differs from the
// 8-bit one, so the conversions are taken), and notes the rectangles read
// and written.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/gimp/gimp_backend.h"

namespace tavik {

class MemoryLayerBackend : public GimpBackend {
 public:
  // The values start at zero, width × height × channels of them.
  MemoryLayerBackend(QSize size, bool alpha, bool deep)
      : size_(size),
        alpha_(alpha),
        deep_(deep),
        values_(size_t(size.width()) * size.height() * Channels()) {}

  int Channels() const { return alpha_ ? 4 : 3; }
  // The layer's own value of a channel (16-bit when deep).
  uint16_t& Value(int x, int y, int c) {
    // Index = (y × width + x) × channels + c. For RGBA 3 x 1, pixel 2 channel 3 gives (0 × 3 + 2)
    // × 4 + 3 = 11. Coordinates must lie inside the layer.
    return values_[(size_t(y) * size_.width() + x) * Channels() + c];
  }

  // Only the layer's own layout of a deep layer takes two bytes a channel.
  int BytesPerPixel(int32_t, GimpPixelLayout layout) override {
    return Channels() * (layout == GimpPixelLayout::Layer && deep_ ? 2 : 1);
  }
  // A deep layer never matches an 8-bit layout, so callers must go through ConvertPixels.
  bool LayerLayoutIs(int32_t, GimpPixelLayout layout) override {
    return !deep_ && layout == (alpha_ ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8);
  }
  // Deep values are rounded to the nearest byte: 25697 gives (25697 + 128) / 257 = 100.
  void ReadPixels(int32_t, const QRect& rect, GimpPixelLayout layout, uint8_t* bytes) override {
    reads.push_back(rect);
    const bool wide = layout == GimpPixelLayout::Layer && deep_;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        for (int c = 0; c < Channels(); ++c) {
          const uint16_t v = Value(x, y, c);
          if (wide) {
            std::memcpy(bytes, &v, 2);
            bytes += 2;
          } else {
            *bytes++ = uint8_t(deep_ ? (v + 128) / 257 : v);
          }
        }
  }
  // The count is in pixels, hence count × Channels values. Values from the layer's layout are
  // narrowed; values into it are widened.
  void ConvertPixels(int32_t, GimpPixelLayout from, GimpPixelLayout to, const uint8_t* in,
                     uint8_t* out, int64_t count) override {
    // On failure this ASSERT returns from the function, leaving out untouched.
    ASSERT_TRUE(deep_);
    for (int64_t i = 0; i < count * Channels(); ++i) {
      if (from == GimpPixelLayout::Layer) {
        uint16_t v;
        std::memcpy(&v, in + i * 2, 2);
        out[i] = uint8_t((v + 128) / 257);
      } else {
        ASSERT_EQ(to, GimpPixelLayout::Layer);
        const uint16_t v = uint16_t(in[i] * 257);
        std::memcpy(out + i * 2, &v, 2);
      }
    }
  }

  bool LayerExists(int32_t) override { return true; }
  GimpLayerFacts LayerFacts(int32_t) override {
    GimpLayerFacts facts;
    facts.hasPixels = facts.rgb = true;
    facts.alpha = alpha_;
    facts.size = size_;
    return facts;
  }
  int32_t ImageOf(int32_t) override { return 1; }
  bool ImageExists(int32_t) override { return true; }
  std::string ImageName(int32_t) override { return ""; }
  QSize ImageSize(int32_t) override { return size_; }
  std::string TemporaryFileName() override { return ""; }
  GimpPatternPixels ActivePattern() override { return {}; }
  // Writes as ReadPixels reads.
  void WriteThroughShadow(int32_t, const QRect& rect, GimpPixelLayout layout,
                          const uint8_t* bytes) override {
    // A deep layer stores an 8-bit value times 257, so 200 becomes 51400.
    writes.push_back(rect);
    const bool wide = layout == GimpPixelLayout::Layer && deep_;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        for (int c = 0; c < Channels(); ++c) {
          if (wide) {
            std::memcpy(&Value(x, y, c), bytes, 2);
            bytes += 2;
          } else {
            Value(x, y, c) = deep_ ? uint16_t(*bytes++ * 257) : *bytes++;
          }
        }
  }
  void FillNewLayer(int32_t, GimpPixelLayout, const uint8_t*) override {}
  bool SelectionIsEmpty(int32_t) override { return true; }
  Plane SelectionValues(int32_t, const QRect&) override { return {}; }
  int32_t SaveSelection(int32_t) override { return 0; }
  void RestoreSelection(int32_t, int32_t) override {}
  bool SelectExactly(int32_t, const QRect&) override { return true; }
  void SelectNone(int32_t) override {}
  QRect EditableArea(int32_t) override { return QRect(QPoint(), size_); }
  void UndoGroupStart(int32_t) override {}
  void UndoGroupEnd(int32_t) override {}
  void UndoFreeze(int32_t) override {}
  void UndoThaw(int32_t) override {}
  void FillSelection(int32_t, const std::array<uint8_t, 3>&) override {}
  GimpNewImage NewImage(QSize, bool) override { return {}; }
  int32_t NewDisplay(int32_t) override { return 0; }
  // Counted so tests can tell whether a send showed on the displays.
  void FlushDisplays() override { ++flushes; }
  void Message(const std::string&) override {}
  uint64_t WindowHandle(int32_t) override { return 0; }

  // As GIMP's Layer > Scale Layer leaves it: another size, new pixels.
  void ScaleTo(QSize size) {
    // LayerFacts then reports the new size with all values zero. The GimpHost test relies on this
    // to refuse a send.
    size_ = size;
    values_.assign(size_t(size.width()) * size.height() * Channels(), 0);
  }

  // The rectangles read and written, in order.
  std::vector<QRect> reads, writes;
  int flushes = 0;

 private:
  QSize size_;
  bool alpha_, deep_;
  std::vector<uint16_t> values_;
};

}  // namespace tavik
