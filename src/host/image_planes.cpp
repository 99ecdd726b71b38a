#include "host/image_planes.h"

#include <string>

#include "core/run_error.h"

namespace tavik {

namespace {

int ShiftOf(Channel channel) {
  switch (channel) {
    case Channel::Red: return 16;
    case Channel::Green: return 8;
    case Channel::Blue: return 0;
    case Channel::Alpha: return 24;
  }
  return 0;
}

QImage AsArgb32(const QImage& image) {
  QImage converted = image.convertToFormat(QImage::Format_ARGB32);
  if (converted.isNull() && !image.isNull())
    throw RunError(errors::OutOfMemory, "Out of memory while converting a picture");
  return converted;
}

Plane PlaneOf(const QImage& image, uint8_t (*value)(QRgb, int), int shift) {
  if (image.isNull()) return Plane();
  const QImage pixels = AsArgb32(image);  // no copy when already ARGB32
  Plane plane(pixels.width(), pixels.height());
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    uint8_t* target = plane.row(y);
    for (int x = 0; x < pixels.width(); ++x) target[x] = value(source[x], shift);
  }
  return plane;
}

}  // namespace

Plane ChannelPlane(const QImage& image, Channel channel) {
  return PlaneOf(
      image, [](QRgb p, int shift) { return static_cast<uint8_t>(p >> shift); }, ShiftOf(channel));
}

Plane GreyPlane(const QImage& image) {
  return PlaneOf(
      image, [](QRgb p, int) { return static_cast<uint8_t>(qGray(p)); }, 0);
}

QImage ImageFromPlanes(const Plane& red, const Plane& green, const Plane& blue,
                       const QImage& alphaSource) {
  for (const Plane* plane : {&red, &green, &blue}) CheckPlaneIsWhole(*plane, "A colour plane");
  const int w = red.width, h = red.height;
  if (green.width != w || green.height != h || blue.width != w || blue.height != h)
    throw RunError(errors::InvalidCall, "The red, green and blue planes differ in size");
  const bool keepAlpha =
      alphaSource.hasAlphaChannel() && alphaSource.width() == w && alphaSource.height() == h;
  const QImage alpha = keepAlpha ? AsArgb32(alphaSource) : QImage();
  QImage image(w, h, keepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while making a picture");
  for (int y = 0; y < h; ++y) {
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* alphaRow =
        keepAlpha ? reinterpret_cast<const QRgb*>(alpha.constScanLine(y)) : nullptr;
    const uint8_t *r = red.row(y), *g = green.row(y), *b = blue.row(y);
    for (int x = 0; x < w; ++x)
      target[x] = qRgba(r[x], g[x], b[x], alphaRow ? qAlpha(alphaRow[x]) : 255);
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
  if (plane.width != imageSize.width() || plane.height != imageSize.height())
    throw RunError(errors::InvalidCall, what + " is " + std::to_string(plane.width) + " x " +
                                            std::to_string(plane.height) +
                                            " but the host's image is " +
                                            std::to_string(imageSize.width()) + " x " +
                                            std::to_string(imageSize.height()));
}

}  // namespace tavik
