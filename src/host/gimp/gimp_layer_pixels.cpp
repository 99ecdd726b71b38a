#include "host/gimp/gimp_layer_pixels.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/run_error.h"

namespace tavik {

namespace {

// Rows a read takes at once: GIMP's tiles are 64 pixels high.
constexpr int kBandRows = 64;

GimpPixelLayout EightBit(bool alpha) {
  return alpha ? GimpPixelLayout::Rgba8 : GimpPixelLayout::Rgb8;
}

std::vector<uint8_t> Bytes(int64_t count, const char* doing) {
  try {
    return std::vector<uint8_t>(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, std::string("Out of memory while ") + doing);
  }
}

// The pixels of a band of rows of area that differ from the painting's:
// their places in area (row by row) and their new 8-bit pixels (alpha the
// painting's, or opaque, on a layer with alpha).
struct BandChanges {
  std::vector<int64_t> places;
  std::vector<uint8_t> pixels;
};

// Adds the changes of row y of area; current is the row as the layer has it.
void FindRowChanges(const uint8_t* current, int stride, const QRect& area, int y, bool alpha,
                    const GimpPainting& planes, const Plane* painted, BandChanges& changes) {
  const int64_t rowStart = int64_t{y} * area.width();
  const auto rowOf = [y](const Plane* plane) { return plane->Row(y); };
  const uint8_t *red = rowOf(planes[0]), *green = rowOf(planes[1]), *blue = rowOf(planes[2]);
  // Alpha is compared and written only where both the layer and the
  // painting have it; a painting without alpha makes its changes opaque.
  const uint8_t* opacity = alpha && planes[3] ? rowOf(planes[3]) : nullptr;
  const uint8_t* mine = painted ? painted->Row(y) : nullptr;
  for (int x = 0; x < area.width(); ++x, current += stride) {
    if (mine && !mine[x]) continue;
    if (current[0] == red[x] && current[1] == green[x] && current[2] == blue[x] &&
        (!opacity || current[3] == opacity[x]))
      continue;
    changes.places.push_back(rowStart + x);
    changes.pixels.insert(changes.pixels.end(), {red[x], green[x], blue[x]});
    if (alpha) changes.pixels.push_back(opacity ? opacity[x] : 255);
  }
}

}  // namespace

std::array<Plane, 4> ReadGimpLayerColors(GimpBackend& gimp, int32_t layer, QSize size, bool alpha) {
  const int stride = alpha ? 4 : 3;
  std::array<Plane, 4> planes;
  try {
    for (size_t c = 0; c < size_t(stride); ++c) planes[c] = Plane(size.width(), size.height());
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory while taking the layer from GIMP");
  }
  const int bandRows = std::min(kBandRows, std::max(size.height(), 1));
  std::vector<uint8_t> band =
      Bytes(int64_t{size.width()} * bandRows * stride, "taking the layer from GIMP");
  for (int top = 0; top < size.height(); top += bandRows) {
    const QRect rows(0, top, size.width(), std::min(bandRows, size.height() - top));
    gimp.ReadPixels(layer, rows, EightBit(alpha), band.data());
    for (int y = 0; y < rows.height(); ++y) {
      const uint8_t* pixel = band.data() + int64_t{y} * size.width() * stride;
      uint8_t* red = planes[0].Row(top + y);
      uint8_t* green = planes[1].Row(top + y);
      uint8_t* blue = planes[2].Row(top + y);
      uint8_t* opacity = alpha ? planes[3].Row(top + y) : nullptr;
      for (int x = 0; x < size.width(); ++x, pixel += stride) {
        red[x] = pixel[0];
        green[x] = pixel[1];
        blue[x] = pixel[2];
        if (opacity) opacity[x] = pixel[3];
      }
    }
  }
  return planes;
}

// An 8-bit non-linear layer is compared and written in its own bytes. A
// layer of another precision is read in its own layout and seen through an
// 8-bit conversion; only the changed pixels are converted back into it, a
// band of rows at a time: one conversion a band, memory held to a band.
std::optional<GimpPixelBlock> PaintedGimpPixels(GimpBackend& gimp, int32_t layer, const QRect& area,
                                                bool alpha, const GimpPainting& planes,
                                                const Plane* painted) {
  const GimpPixelLayout eightBit = EightBit(alpha);
  const bool own = !gimp.LayerLayoutIs(layer, eightBit);
  const GimpPixelLayout layout = own ? GimpPixelLayout::Layer : eightBit;
  const int64_t count = int64_t{area.width()} * area.height();
  const int stride = alpha ? 4 : 3, size = gimp.BytesPerPixel(layer, layout);
  const char* doing = "sending the painting to GIMP";
  GimpPixelBlock block{layout, Bytes(count * size, doing)};
  gimp.ReadPixels(layer, area, layout, block.bytes.data());
  std::vector<uint8_t> seen, converted;
  if (own) {
    seen = Bytes(count * stride, doing);
    gimp.ConvertPixels(layer, layout, eightBit, block.bytes.data(), seen.data(), count);
  }
  const uint8_t* current = own ? seen.data() : block.bytes.data();
  BandChanges changes;
  bool any = false;
  for (int top = 0; top < area.height(); top += kBandRows) {
    changes.places.clear();
    changes.pixels.clear();
    for (int y = top; y < std::min(top + kBandRows, area.height()); ++y)
      FindRowChanges(current + int64_t{y} * area.width() * stride, stride, area, y, alpha, planes,
                     painted, changes);
    if (changes.places.empty()) continue;
    any = true;
    const int64_t changed = int64_t(changes.places.size());
    const uint8_t* pixels = changes.pixels.data();
    if (own) {
      converted.resize(size_t(changed) * size);
      gimp.ConvertPixels(layer, eightBit, layout, pixels, converted.data(), changed);
      pixels = converted.data();
    }
    for (int64_t i = 0; i < changed; ++i)
      std::memcpy(&block.bytes[changes.places[i] * size], pixels + i * size, size);
  }
  if (!any) return std::nullopt;
  return block;
}

std::vector<uint8_t> InterleavedPixels(const GimpPainting& planes) {
  const size_t channels = planes[3] ? 4 : 3;
  const int64_t count = int64_t{planes[0]->width} * planes[0]->height;
  std::vector<uint8_t> pixels = Bytes(count * int64_t(channels), "sending the painting to GIMP");
  for (int64_t i = 0; i < count; ++i)
    for (size_t c = 0; c < channels; ++c) pixels[i * channels + c] = planes[c]->bytes[i];
  return pixels;
}

}  // namespace tavik
