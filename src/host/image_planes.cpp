/*
 * Moves pixels between QImage and byte planes. SplitChannels reads four-byte layouts straight from
 * their bytes by FourByteOrder and converts other formats to ARGB32 first. ChannelPlane and
 * GreyPlane convert to ARGB32 and apply a function to each pixel. ImageFromPlanes goes the other
 * way, and the Check functions raise InvalidCall for planes of the wrong shape.
 */
#include "host/image_planes.h"

#include <string>

#include "core/run_error.h"

namespace tavik {

namespace {

int ShiftOf(Channel channel) {
  switch (channel) {
    // QRgb is the word 0xAARRGGBB, so these shifts bring each channel down to the low byte.
    case Channel::Red: return 16;
    case Channel::Green: return 8;
    case Channel::Blue: return 0;
    case Channel::Alpha: return 24;
  }
  return 0;
}

Plane PlaneOf(const QImage& image, uint8_t (*value)(QRgb, int), int shift) {
  if (image.isNull()) return Plane();
  // Converting first lets one loop read any format. ARGB32 is not premultiplied, so the values
  // come out straight.
  const QImage pixels = ConvertedOrThrow(image, QImage::Format_ARGB32, "converting a picture");
  Plane plane(pixels.width(), pixels.height());
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    uint8_t* target = plane.Row(y);
    for (int x = 0; x < pixels.width(); ++x) target[x] = value(source[x], shift);
  }
  return plane;
}

}  // namespace

QImage ConvertedOrThrow(const QImage& image, QImage::Format format, const std::string& doing) {
  QImage converted = image.convertToFormat(format);
  // A null result is an error only when the input was not null; an empty image passes through
  // empty.
  if (converted.isNull() && !image.isNull())
    throw RunError(errors::OutOfMemory, "Out of memory while " + doing);
  return converted;
}

std::optional<ByteOrder> FourByteOrder(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888: return ByteOrder{0, 1, 2, 3};
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32:  // the 32-bit word 0xAARRGGBB
      // Little-endian memory holds the word as bytes B, G, R, A, so red sits at byte 2; big-endian
      // holds A, R, G, B.
      if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) return ByteOrder{2, 1, 0, 3};
      else return ByteOrder{1, 2, 3, 0};
    default: return std::nullopt;
  }
}

std::array<Plane, 3> SplitColors(const QImage& image) {
  std::array<Plane, 4> channels = SplitChannels(image);
  return {std::move(channels[0]), std::move(channels[1]), std::move(channels[2])};
}

std::array<Plane, 4> SplitChannels(const QImage& image) {
  if (image.isNull()) return {};
  const std::optional<ByteOrder> direct = FourByteOrder(image);
  const QImage pixels =
      direct ? image : ConvertedOrThrow(image, QImage::Format_ARGB32, "reading a picture");
  // After conversion the image is ARGB32, so this lookup finds an order. ARGB32_Premultiplied is
  // not a listed layout, so it is converted and its colours come out unpremultiplied.
  const ByteOrder order = direct ? *direct : *FourByteOrder(pixels);
  const int width = pixels.width(), height = pixels.height();
  // Only an image with an alpha channel has its fourth byte read, so the filler byte of RGB32 and
  // RGBX8888 is never used.
  const bool alpha = image.hasAlphaChannel();
  std::array<Plane, 4> planes{Plane(width, height), Plane(width, height), Plane(width, height),
                              alpha ? Plane(width, height) : Plane()};
  for (int y = 0; y < height; ++y) {
    const uchar* pixel = pixels.constScanLine(y);
    uint8_t *r = planes[0].Row(y), *g = planes[1].Row(y), *b = planes[2].Row(y);
    uint8_t* a = alpha ? planes[3].Row(y) : nullptr;
    for (int x = 0; x < width; ++x, pixel += 4) {
      r[x] = pixel[order.red];
      g[x] = pixel[order.green];
      b[x] = pixel[order.blue];
      if (a) a[x] = pixel[order.alpha];
    }
  }
  return planes;
}

Plane ChannelPlane(const QImage& image, Channel channel) {
  return PlaneOf(
      image, [](QRgb p, int shift) { return static_cast<uint8_t>(p >> shift); }, ShiftOf(channel));
}

Plane GreyPlane(const QImage& image) {
  // qGray weights the channels as (11r + 16g + 5b) / 32, so pure red 255 gives 87.
  return PlaneOf(
      image, [](QRgb p, int) { return static_cast<uint8_t>(qGray(p)); }, 0);
}

QImage ImageFromPlanes(const Plane& red, const Plane& green, const Plane& blue,
                       const Plane* alpha) {
  // alpha may be null, so each plane is checked only when present, and then compared with red's
  // size.
  for (const Plane* plane : {&red, &green, &blue, alpha})
    if (plane) CheckPlaneIsWhole(*plane, "A plane of the picture");
  const int w = red.width, h = red.height;
  for (const Plane* plane : {&green, &blue, alpha})
    if (plane && (plane->width != w || plane->height != h))
      throw RunError(errors::InvalidCall, "The planes of a picture differ in size");
  QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while making a picture");
  for (int y = 0; y < h; ++y) {
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t *r = red.Row(y), *g = green.Row(y), *b = blue.Row(y);
    const uint8_t* a = alpha ? alpha->Row(y) : nullptr;
    // Without alpha the fourth byte is 255, as RGB32 expects.
    for (int x = 0; x < w; ++x) target[x] = qRgba(r[x], g[x], b[x], a ? a[x] : 255);
  }
  return image;
}

void CheckPlaneIsWhole(const Plane& plane, const std::string& what) {
  const bool whole = plane.width > 0 && plane.height > 0 &&
                     plane.bytes.size() >= static_cast<size_t>(plane.width) * plane.height;
  if (!whole)
    throw RunError(errors::InvalidCall,
                   what + " is not a whole plane: " + std::to_string(plane.width) + " x " +
                       std::to_string(plane.height) + " with " +
                       std::to_string(plane.bytes.size()) + " bytes");
}

void CheckPlaneFits(const Plane& plane, QSize imageSize, const std::string& what) {
  CheckPlaneIsWhole(plane, what);
  // Raises, for example, "A colour plane is 3 x 2 but the host's image is 4 x 2".
  if (plane.width != imageSize.width() || plane.height != imageSize.height())
    throw RunError(errors::InvalidCall, what + " is " + std::to_string(plane.width) + " x " +
                                            std::to_string(plane.height) +
                                            " but the host's image is " +
                                            std::to_string(imageSize.width()) + " x " +
                                            std::to_string(imageSize.height()));
}

}  // namespace tavik
