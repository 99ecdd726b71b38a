#include "host/file/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/run_error.h"
#include "host/file/png_rows.h"
#include "host/image_planes.h"

namespace tavik {

namespace {

struct PngLayout {
  QImage::Format format;  // the image is converted to this first
  int colorType;
  int bitDepth;
  bool bgr;  // 8-bit colours held as B, G, R
};

PngLayout LayoutFor(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8: return {image.format(), PNG_COLOR_TYPE_GRAY, 8, false};
    case QImage::Format_Grayscale16: return {image.format(), PNG_COLOR_TYPE_GRAY, 16, false};
    case QImage::Format_RGBX64: return {image.format(), PNG_COLOR_TYPE_RGB, 16, false};
    case QImage::Format_RGBA64: return {image.format(), PNG_COLOR_TYPE_RGBA, 16, false};
    case QImage::Format_RGBA64_Premultiplied:
      return {QImage::Format_RGBA64, PNG_COLOR_TYPE_RGBA, 16, false};
    default: break;
  }
  if (image.hasAlphaChannel()) return {QImage::Format_ARGB32, PNG_COLOR_TYPE_RGBA, 8, true};
  return {QImage::Format_RGB32, PNG_COLOR_TYPE_RGB, 8, true};
}

// 8-bit samples of a row in the file's order: R, G, B (from B, G, R in
// memory when bgr), then alpha when the file has it.
void SamplesOfRow(const uint8_t* in, int width, int samplesIn, int samplesOut, bool bgr,
                  uint8_t* out) {
  for (int x = 0; x < width; ++x, in += samplesIn, out += samplesOut)
    for (int s = 0; s < samplesOut; ++s) out[s] = in[bgr && s < 3 ? 2 - s : s];
}

// 16-bit samples of a row, big-endian as PNG holds them.
void WideSamplesOfRow(const uint16_t* in, int width, int samplesIn, int samplesOut, uint8_t* out) {
  for (int x = 0; x < width; ++x, in += samplesIn)
    for (int s = 0; s < samplesOut; ++s) {
      *out++ = static_cast<uint8_t>(in[s] >> 8);
      *out++ = static_cast<uint8_t>(in[s] & 0xFF);
    }
}

void AppendBigEndian32(QByteArray& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.append(static_cast<char>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
QByteArray MadeChunk(const char* type, const QByteArray& data) {
  QByteArray chunk;
  AppendBigEndian32(chunk, static_cast<uint32_t>(data.size()));
  const QByteArray typed = QByteArray(type, 4) + data;
  chunk += typed;
  AppendBigEndian32(
      chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                         static_cast<uInt>(typed.size()))));
  return chunk;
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
  const int samplesOut = layout.colorType == PNG_COLOR_TYPE_GRAY  ? 1
                         : layout.colorType == PNG_COLOR_TYPE_RGB ? 3
                                                                  : 4;
  const int sampleBytes = layout.bitDepth / 8;
  const int samplesIn = pixels.depth() / layout.bitDepth;
  PngRowFormat rows;
  rows.bytesPerPixel = samplesOut * sampleBytes;
  rows.rowBytes = pixels.width() * rows.bytesPerPixel;
  rows.rowOf = [&](int y, uint8_t* out) {
    if (sampleBytes == 1)
      SamplesOfRow(pixels.constScanLine(y), pixels.width(), samplesIn, samplesOut, layout.bgr, out);
    else
      WideSamplesOfRow(reinterpret_cast<const uint16_t*>(pixels.constScanLine(y)), pixels.width(),
                       samplesIn, samplesOut, out);
  };
  const QByteArray stream = FilteredAndDeflated(pixels.height(), rows);
  if (stream.isEmpty())
    throw RunError(errors::OutOfMemory, "Out of memory while making a PNG picture");
  QByteArray header;
  AppendBigEndian32(header, static_cast<uint32_t>(pixels.width()));
  AppendBigEndian32(header, static_cast<uint32_t>(pixels.height()));
  header.append(static_cast<char>(layout.bitDepth));
  header.append(static_cast<char>(layout.colorType));
  header.append(QByteArray(3, '\0'));  // deflate, adaptive filters, not interlaced
  QByteArray png("\x89PNG\r\n\x1a\n", kSignatureSize);
  png += MadeChunk("IHDR", header);
  constexpr qsizetype kIdatBytes = qsizetype{1} << 20;
  for (qsizetype at = 0; at < stream.size(); at += kIdatBytes)
    png += MadeChunk("IDAT", stream.mid(at, kIdatBytes));
  png += MadeChunk("IEND", QByteArray());
  return png;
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
