/*
 * Produces BMP bytes for an image in one of two ways. EncodeBmpKeeping32 copies an original 32-bit
 * uncompressed BMP of the same size and overwrites only its pixel bytes, so its headers and any
 * trailing bytes stay as they were. EncodeBmpWithAlpha builds a new file with a 108-byte header
 * and red, green, blue and alpha masks, taking only the resolution fields from original when
 * original is a BMP. Both functions get 32-bit pixels from ConvertedOrThrow.
 */
#include "host/file/bmp_file.h"

#include <cstdint>

#include "host/image_planes.h"

namespace tavik {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 108;  // BITMAPV4HEADER
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kDefaultPixelsPerMetre = 2835;  // 72 dots an inch
// The info header's size, width, height, planes, bit count, compression and image size take 24
// bytes, so the resolution pair starts at 14 + 24 = 38.
constexpr qsizetype kResolutionAt = kFileHeaderSize + 24;

void AppendLittle32(QByteArray& bytes, uint32_t value) {
  // Appends the low byte first: 0x01020304 becomes 04 03 02 01.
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

uint32_t Little32(const QByteArray& bytes, qsizetype at) {
  uint32_t value = 0;
  // Bytes are folded from at + 3 down to at, so bytes[at] ends up as the lowest byte.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

uint16_t Little16(const QByteArray& bytes, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                     << 8);
}

// Where a 32-bit BI_RGB BMP's pixels begin and whether its rows run from
// the top, when bytes is one of width x height.
struct Bmp32Layout {
  qsizetype pixelsAt = 0;
  bool topDown = false;
};

constexpr qsizetype kInfoAt = kFileHeaderSize;
constexpr uint32_t kMinInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t kBiRgb = 0;

std::optional<Bmp32Layout> LayoutOf32BitRgb(const QByteArray& bytes, int width, int height) {
  // At least 54 bytes (the file header plus a 40-byte info header) must be present before the
  // fields up to the compression field are read.
  if (!bytes.startsWith("BM") || bytes.size() < kInfoAt + kMinInfoHeaderSize) return std::nullopt;
  // Offset 10 of the file header holds where the pixel data starts.
  const uint32_t pixelsAt = Little32(bytes, 10);
  const uint32_t infoSize = Little32(bytes, kInfoAt);
  const auto fileWidth = static_cast<int32_t>(Little32(bytes, kInfoAt + 4));
  const auto fileHeight = static_cast<int32_t>(Little32(bytes, kInfoAt + 8));
  // Offsets 14 and 16 of the info header hold the bit count and the compression.
  if (infoSize < kMinInfoHeaderSize || Little16(bytes, kInfoAt + 14) != 32 ||
      Little32(bytes, kInfoAt + 16) != kBiRgb || fileWidth != width ||
      (fileHeight != height && fileHeight != -static_cast<int64_t>(height)))
    return std::nullopt;
  const int64_t pixelBytes = int64_t{width} * height * 4;
  // Rows of 4-byte pixels need no padding, so the pixel data is exactly width × height × 4 bytes.
  // For example, a 2 × 3 image starting at 54 needs at least 78 bytes.
  if (pixelsAt < kInfoAt + infoSize || pixelsAt + pixelBytes > bytes.size()) return std::nullopt;
  return Bmp32Layout{static_cast<qsizetype>(pixelsAt), fileHeight < 0};
}

}  // namespace

std::optional<QByteArray> EncodeBmpKeeping32(const QImage& image, const QByteArray& original) {
  const std::optional<Bmp32Layout> layout =
      LayoutOf32BitRgb(original, image.width(), image.height());
  if (!layout) return std::nullopt;
  const bool alpha = image.hasAlphaChannel();
  const QImage pixels = ConvertedOrThrow(
      image, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, "writing a BMP picture");
  QByteArray bytes = original;
  char* out = bytes.data() + layout->pixelsAt;
  for (int row = 0; row < pixels.height(); ++row) {
    // In a bottom-up file, the first stored row is the image's last row.
    const int y = layout->topDown ? row : pixels.height() - 1 - row;
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x, out += 4) {
      out[0] = static_cast<char>(qBlue(in[x]));
      out[1] = static_cast<char>(qGreen(in[x]));
      out[2] = static_cast<char>(qRed(in[x]));
      // Without alpha in the image, each pixel's fourth byte keeps the original file's value.
      if (alpha) out[3] = static_cast<char>(qAlpha(in[x]));
    }
  }
  return bytes;
}

QByteArray EncodeBmpWithAlpha(const QImage& image, const QByteArray& original) {
  const QImage pixels = ConvertedOrThrow(image, QImage::Format_ARGB32, "writing a BMP picture");
  const uint32_t dataSize = static_cast<uint32_t>(pixels.width()) * pixels.height() * 4;
  QByteArray bytes("BM");
  AppendLittle32(bytes, kFileHeaderSize + kInfoHeaderSize + dataSize);
  AppendLittle32(bytes, 0);
  // The pixel data follows both headers, at 14 + 108 = 122.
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
  // The 40 bytes through "colours important", 16 bytes of masks and 4 bytes of colour space, plus
  // these 48 bytes, make up the 108-byte header.
  bytes.append(QByteArray(36 + 12, '\0'));  // end points and gamma, unused for sRGB
  bytes.reserve(bytes.size() + dataSize);
  // An ARGB32 pixel is the 32-bit value 0xAARRGGBB, little-endian: as the masks say.
  for (int y = pixels.height() - 1; y >= 0; --y)
    bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
  return bytes;
}

}  // namespace tavik
