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
  MemoryLayerBackend(QSize size, bool alpha, bool deep)
      : size_(size),
        alpha_(alpha),
        deep_(deep),
        values_(size_t(size.width()) * size.height() * channels()) {}

  int channels() const { return alpha_ ? 4 : 3; }
  // The layer's own value of a channel (16-bit when deep).
  uint16_t& value(int x, int y, int c) {
    return values_[(size_t(y) * size_.width() + x) * channels() + c];
  }

  int bytesPerPixel(int32_t, GimpPixelLayout layout) override {
    return channels() * (layout == GimpPixelLayout::Layer && deep_ ? 2 : 1);
  }
  bool layerLayoutIs(int32_t, GimpPixelLayout layout) override {
    return !deep_ && layout == (alpha_ ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8);
  }
  void readPixels(int32_t, const QRect& rect, GimpPixelLayout layout, uint8_t* bytes) override {
    reads.push_back(rect);
    const bool wide = layout == GimpPixelLayout::Layer && deep_;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        for (int c = 0; c < channels(); ++c) {
          const uint16_t v = value(x, y, c);
          if (wide) {
            std::memcpy(bytes, &v, 2);
            bytes += 2;
          } else {
            *bytes++ = uint8_t(deep_ ? (v + 128) / 257 : v);
          }
        }
  }
  void convertPixels(int32_t, GimpPixelLayout from, GimpPixelLayout to, const uint8_t* in,
                     uint8_t* out, int64_t count) override {
    ASSERT_TRUE(deep_);
    for (int64_t i = 0; i < count * channels(); ++i) {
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

  bool layerExists(int32_t) override { return true; }
  GimpLayerFacts layerFacts(int32_t) override {
    GimpLayerFacts facts;
    facts.hasPixels = facts.rgb = true;
    facts.alpha = alpha_;
    facts.size = size_;
    return facts;
  }
  int32_t imageOf(int32_t) override { return 1; }
  bool imageExists(int32_t) override { return true; }
  std::string imageName(int32_t) override { return ""; }
  QSize imageSize(int32_t) override { return size_; }
  std::string temporaryFileName() override { return ""; }
  GimpPatternPixels activePattern() override { return {}; }
  // Writes as readPixels reads.
  void writeThroughShadow(int32_t, const QRect& rect, GimpPixelLayout layout,
                          const uint8_t* bytes) override {
    writes.push_back(rect);
    const bool wide = layout == GimpPixelLayout::Layer && deep_;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        for (int c = 0; c < channels(); ++c) {
          if (wide) {
            std::memcpy(&value(x, y, c), bytes, 2);
            bytes += 2;
          } else {
            value(x, y, c) = deep_ ? uint16_t(*bytes++ * 257) : *bytes++;
          }
        }
  }
  void fillNewLayer(int32_t, GimpPixelLayout, const uint8_t*) override {}
  bool selectionIsEmpty(int32_t) override { return true; }
  Plane selectionValues(int32_t, const QRect&) override { return {}; }
  int32_t saveSelection(int32_t) override { return 0; }
  void restoreSelection(int32_t, int32_t) override {}
  bool selectExactly(int32_t, const QRect&) override { return true; }
  void selectNone(int32_t) override {}
  QRect editableArea(int32_t) override { return QRect(QPoint(), size_); }
  void undoGroupStart(int32_t) override {}
  void undoGroupEnd(int32_t) override {}
  GimpNewImage newImage(QSize, bool) override { return {}; }
  int32_t newDisplay(int32_t) override { return 0; }
  void flushDisplays() override { ++flushes; }
  void message(const std::string&) override {}
  uint64_t windowHandle(int32_t) override { return 0; }

  // As GIMP's Layer > Scale Layer leaves it: another size, new pixels.
  void scaleTo(QSize size) {
    size_ = size;
    values_.assign(size_t(size.width()) * size.height() * channels(), 0);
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
