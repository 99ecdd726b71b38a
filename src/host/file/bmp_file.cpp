#include "host/file/bmp_file.h"

#include <cstdint>

#include "host/image_planes.h"

namespace tavik {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 108;  // BITMAPV4HEADER
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kDefaultPixelsPerMetre = 2835;  // 72 dots an inch
constexpr qsizetype kResolutionAt = kFileHeaderSize + 24;

void AppendLittle32(QByteArray& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>(value >> shift));
}

void AppendLittle16(QByteArray& bytes, uint16_t value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>(value >> 8));
}

// The horizontal and vertical resolution fields of a BMP's info header.
QByteArray ResolutionOf(const QByteArray& original) {
  if (original.startsWith("BM") && original.size() >= kResolutionAt + 8)
    return original.mid(kResolutionAt, 8);
  QByteArray fields;
  AppendLittle32(fields, kDefaultPixelsPerMetre);
  AppendLittle32(fields, kDefaultPixelsPerMetre);
  return fields;
}

}  // namespace

QByteArray EncodeBmpWithAlpha(const QImage& image, const QByteArray& original) {
  const QImage pixels = ConvertedOrThrow(image, QImage::Format_ARGB32, "writing a BMP picture");
  const uint32_t dataSize = static_cast<uint32_t>(pixels.width()) * pixels.height() * 4;
  QByteArray bytes("BM");
  AppendLittle32(bytes, kFileHeaderSize + kInfoHeaderSize + dataSize);
  AppendLittle32(bytes, 0);
  AppendLittle32(bytes, kFileHeaderSize + kInfoHeaderSize);
  AppendLittle32(bytes, kInfoHeaderSize);
  AppendLittle32(bytes, static_cast<uint32_t>(pixels.width()));
  AppendLittle32(bytes, static_cast<uint32_t>(pixels.height()));  // rows from the bottom up
  AppendLittle16(bytes, 1);                                       // planes
  AppendLittle16(bytes, 32);                                      // bits a pixel
  AppendLittle32(bytes, kBitFields);
  AppendLittle32(bytes, dataSize);
  bytes.append(ResolutionOf(original));
  AppendLittle32(bytes, 0);  // colours used
  AppendLittle32(bytes, 0);  // colours important
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
    AppendLittle32(bytes, mask);
  AppendLittle32(bytes, 0x73524742);        // colour space "sRGB"
  bytes.append(QByteArray(36 + 12, '\0'));  // end points and gamma, unused for sRGB
  bytes.reserve(bytes.size() + dataSize);
  // An ARGB32 pixel is the 32-bit value 0xAARRGGBB, little-endian: as the masks say.
  for (int y = pixels.height() - 1; y >= 0; --y)
    bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
  return bytes;
}

}  // namespace tavik
