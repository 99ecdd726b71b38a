#include "host/file/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "core/run_error.h"
#include "host/image_planes.h"

namespace tavik {

namespace {

// zlib's level: 4, the fastest of its thorough levels, comes within 10 %
// of level 6's size on photographs and drawings alike (within 15 % of
// ImageMagick's), at a third of level 6's time on a noisy 4000 x 3000
// photograph; levels 1 to 3 are up to 60 % larger on drawings.
constexpr int kZlibLevel = 4;

struct PngLayout {
  QImage::Format format;  // the image is converted to this first
  int colorType;
  int bitDepth;
  bool swapBytes;    // 16-bit samples held little-endian
  bool bgr;          // 8-bit colours held as B, G, R
  bool stripFiller;  // a fourth sample that is no alpha
};

PngLayout LayoutFor(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      return {image.format(), PNG_COLOR_TYPE_GRAY, 8, false, false, false};
    case QImage::Format_Grayscale16:
      return {image.format(), PNG_COLOR_TYPE_GRAY, 16, true, false, false};
    case QImage::Format_RGBX64: return {image.format(), PNG_COLOR_TYPE_RGB, 16, true, false, true};
    case QImage::Format_RGBA64:
      return {image.format(), PNG_COLOR_TYPE_RGBA, 16, true, false, false};
    case QImage::Format_RGBA64_Premultiplied:
      return {QImage::Format_RGBA64, PNG_COLOR_TYPE_RGBA, 16, true, false, false};
    default: break;
  }
  if (image.hasAlphaChannel())
    return {QImage::Format_ARGB32, PNG_COLOR_TYPE_RGBA, 8, false, true, false};
  return {QImage::Format_RGB32, PNG_COLOR_TYPE_RGB, 8, false, true, true};
}

struct PngOutput {
  QByteArray bytes;
  std::string error;
};

void WriteToBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<PngOutput*>(png_get_io_ptr(png))
      ->bytes.append(reinterpret_cast<char*>(data), static_cast<qsizetype>(length));
}

void FlushNothing(png_structp) {}

void TakeError(png_structp png, png_const_charp message) {
  static_cast<PngOutput*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame: libpng's errors jump out of it.
bool WriteRows(png_structp png, png_infop info, const QImage& image, const PngLayout& layout,
               png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), layout.bitDepth, layout.colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kZlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_write_info(png, info);
  if (layout.swapBytes) png_set_swap(png);
  if (layout.bgr) png_set_bgr(png);
  if (layout.stripFiller) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

struct Chunk {
  qsizetype start = 0;  // of its length field
  qsizetype size = 0;   // all of it: length, type, data and CRC
  QByteArray type;
};

constexpr qsizetype kSignatureSize = 8;

uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The chunks of a PNG, up to where it ends or stops making sense.
std::vector<Chunk> ChunksOf(const QByteArray& png) {
  std::vector<Chunk> chunks;
  if (!png.startsWith("\x89PNG\r\n\x1a\n")) return chunks;
  for (qsizetype at = kSignatureSize; at + 12 <= png.size();) {
    const uint32_t length = BigEndian32(png, at);
    if (length > png.size() - at - 12) break;
    chunks.push_back({at, qsizetype{length} + 12, png.mid(at + 4, 4)});
    at += qsizetype{length} + 12;
    if (chunks.back().type == "IEND") break;
  }
  return chunks;
}

}  // namespace

bool PngChunkRunsPastEnd(const QByteArray& bytes) {
  if (!bytes.startsWith("\x89PNG\r\n\x1a\n")) return false;
  for (qsizetype at = kSignatureSize; at + 8 <= bytes.size();) {
    if (bytes.mid(at + 4, 4) == "IEND") return false;  // nothing after it is read
    const uint32_t length = BigEndian32(bytes, at);
    if (qsizetype{length} + 12 > bytes.size() - at) return true;
    at += qsizetype{length} + 12;
  }
  return false;
}

namespace {

bool IsOneOf(const QByteArray& type, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (type == name) return true;
  return false;
}

// Whether an ancillary chunk of the old file still tells the truth about
// the new one. sameLayout: the colour type and depth are unchanged.
bool StillHolds(const QByteArray& type, bool sameLayout) {
  if (type.size() != 4 || (type[0] & 0x20) == 0) return false;  // critical chunks are made anew
  if (IsOneOf(type, {"tRNS", "hIST", "acTL", "fcTL", "fdAT"})) return false;
  if (IsOneOf(type, {"bKGD", "sBIT"})) return sameLayout;
  if (IsOneOf(type, {"gAMA", "cHRM", "sRGB", "iCCP", "cICP", "mDCV", "cLLI", "tIME"})) return true;
  return (type[3] & 0x20) != 0;  // marked safe to copy
}

QByteArray HeaderLayout(const QByteArray& png, const std::vector<Chunk>& chunks) {
  // IHDR's data: width, height, then depth and colour type.
  if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].size < 12 + 10) return {};
  return png.mid(chunks[0].start + 8 + 8, 2);
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
  const PngLayout layout = LayoutFor(image);
  const QImage pixels = ConvertedOrThrow(image, layout.format, "writing a PNG");
  std::vector<png_bytep> rows(static_cast<size_t>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
  PngOutput output;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, TakeError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw RunError(errors::OutOfMemory, "Out of memory while making a PNG picture");
  }
  png_set_write_fn(png, &output, WriteToBytes, FlushNothing);
  const bool written = WriteRows(png, info, pixels, layout, rows.data());
  png_destroy_write_struct(&png, &info);
  if (!written)
    throw RunError(errors::InvalidPicture, "Cannot make a PNG picture: " + output.error);
  return output.bytes;
}

QByteArray EncodePngKeeping(const QImage& image, const QByteArray& original) {
  const QByteArray fresh = EncodePng(image);
  const std::vector<Chunk> old = ChunksOf(original), made = ChunksOf(fresh);
  const bool sameLayout = !old.empty() && HeaderLayout(original, old) == HeaderLayout(fresh, made);
  QByteArray before, after;  // the kept chunks on either side of the pixels
  bool pastPixels = false;
  for (const Chunk& chunk : old) {
    if (chunk.type == "IDAT") pastPixels = true;
    if (StillHolds(chunk.type, sameLayout))
      (pastPixels ? after : before).append(original.mid(chunk.start, chunk.size));
  }
  QByteArray png = fresh.left(kSignatureSize);
  for (const Chunk& chunk : made) {
    if (chunk.type == "IEND") png.append(after);
    png.append(fresh.mid(chunk.start, chunk.size));
    if (chunk.type == "IHDR") png.append(before);
  }
  return png;
}

}  // namespace tavik
