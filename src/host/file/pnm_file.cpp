/*
 * Reads and writes binary PGM (P5) and PPM (P6) files whose samples take two big-endian bytes.
 * ParseHeader reads the magic, width, height and largest value, skipping white space and #
 * comments, and marks where samples begin. Decoding widens each sample to 0..65535 in a
 * Grayscale16 or RGBX64 image. Encoding narrows samples back to the file's largest value and
 * reuses the old header bytes while the kind and size still match.
 */
#include "host/file/pnm_file.h"

#include <cstdint>
#include <optional>

#include "core/run_error.h"
#include "host/image_planes.h"
#include "host/picture_budget.h"

namespace tavik {

namespace {

// dataStart is the index of the first sample byte.
struct PnmHeader {
  bool color = false;  // P6, else P5
  int width = 0, height = 0, maxValue = 0;
  qsizetype dataStart = 0;
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next decimal number at `at`, past white space and comments.
std::optional<int> NextNumber(const QByteArray& bytes, qsizetype& at) {
  // White space and comments may alternate, so both are skipped until neither is next. A comment
  // runs to the end of its line.
  for (;;) {
    while (at < bytes.size() && IsSpace(bytes[at])) ++at;
    if (at < bytes.size() && bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
      continue;
    }
    break;
  }
  int64_t value = 0;
  const qsizetype start = at;
  // Accumulation stops once the value passes 1 << 20 (1048576), so the int64 never overflows. For
  // example, "2000000" stops after its seventh digit and is rejected below.
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value <= 1 << 20)
    value = value * 10 + (bytes[at++] - '0');
  // Also fails when no digit stands at the position, such as a letter or the end of the bytes.
  if (at == start || value > 1 << 20) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<PnmHeader> ParseHeader(const QByteArray& bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6'))
    return std::nullopt;
  PnmHeader header;
  header.color = bytes[1] == '6';
  qsizetype at = 2;
  const std::optional<int> w = NextNumber(bytes, at), h = NextNumber(bytes, at),
                           max = NextNumber(bytes, at);
  // The largest value must be followed by one white-space byte.
  if (!w || !h || !max || at >= bytes.size() || !IsSpace(bytes[at])) return std::nullopt;
  header.width = *w;
  header.height = *h;
  header.maxValue = *max;
  header.dataStart = at + 1;  // one white-space character ends the header
  return header;
}

uint16_t Widened(int sample, int maxValue) {
  // Rounds to nearest. With largest value 1023, sample 512 becomes (33553920 + 511) / 1023 =
  // 32800, and Narrowed(32800, 1023) = (33554400 + 32767) / 65535 = 512 again.
  return static_cast<uint16_t>((int64_t{sample} * 65535 + maxValue / 2) / maxValue);
}

uint16_t Narrowed(uint16_t value, int maxValue) {
  return static_cast<uint16_t>((int64_t{value} * maxValue + 32767) / 65535);
}

// High byte first, the order 16-bit PNM samples use.
void AppendSample(QByteArray& bytes, uint16_t value) {
  bytes.append(static_cast<char>(value >> 8));
  bytes.append(static_cast<char>(value & 0xFF));
}

}  // namespace

bool IsDeepPnm(const QByteArray& bytes) {
  const std::optional<PnmHeader> header = ParseHeader(bytes);
  // A largest value of 255 or less means one-byte samples, which this code does not read.
  return header && header->maxValue > 255 && header->maxValue <= 65535;
}

QImage DecodeDeepPnm(const QByteArray& bytes, const std::string& path) {
  const std::optional<PnmHeader> header = ParseHeader(bytes);
  if (!header)
    throw RunError(errors::InvalidPicture, "Cannot read " + path + ": a damaged PNM header");
  CheckPictureSize(header->width, header->height, path);
  const int channels = header->color ? 3 : 1;
  // A 100 by 50 PPM needs 100 * 50 * 3 * 2 = 30000 bytes after the header. Any bytes past that are
  // ignored.
  const int64_t needed = int64_t{header->width} * header->height * channels * 2;
  if (bytes.size() - header->dataStart < needed)
    throw RunError(
        errors::InvalidPicture,
        "Cannot read " + path + ": the picture is damaged (it ends early); it is left as it was");
  QImage image(header->width, header->height,
               header->color ? QImage::Format_RGBX64 : QImage::Format_Grayscale16);
  if (image.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while reading " + path);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData() + header->dataStart);
  // A sample above the largest value is clamped before widening. With largest value 1000, a sample
  // of 1200 reads as 65535.
  const auto sample = [&](int64_t i) {
    const int value = (data[2 * i] << 8) | data[2 * i + 1];
    return Widened(value > header->maxValue ? header->maxValue : value, header->maxValue);
  };
  for (int y = 0; y < header->height; ++y) {
    const int64_t rowStart = int64_t{y} * header->width * channels;
    if (!header->color) {
      auto* row = reinterpret_cast<quint16*>(image.scanLine(y));
      for (int x = 0; x < header->width; ++x) row[x] = sample(rowStart + x);
      continue;
    }
    auto* row = reinterpret_cast<QRgba64*>(image.scanLine(y));
    for (int x = 0; x < header->width; ++x) {
      const int64_t i = rowStart + int64_t{x} * 3;
      // PPM carries no alpha, so every pixel is opaque.
      row[x] = QRgba64::fromRgba64(sample(i), sample(i + 1), sample(i + 2), 65535);
    }
  }
  return image;
}

QByteArray EncodeDeepPnm(const QImage& image, const QByteArray& original) {
  const std::optional<PnmHeader> header = ParseHeader(original);
  // Without a readable original header, samples are written at 65535.
  const int maxValue = header ? header->maxValue : 65535;
  // Only the two grey formats stay grey; every other format is written as RGB.
  const bool grey =
      image.format() == QImage::Format_Grayscale16 || image.format() == QImage::Format_Grayscale8;
  const QImage pixels = ConvertedOrThrow(
      image, grey ? QImage::Format_Grayscale16 : QImage::Format_RGBX64, "writing a PNM picture");
  // The old header, comments and all, where it still describes the picture.
  const bool sameHeader = header && header->color == !grey && header->width == pixels.width() &&
                          header->height == pixels.height();
  // A new header is written when the kind or size changed. The largest value is still the
  // original's.
  QByteArray bytes = sameHeader
                         ? original.left(header->dataStart)
                         : QByteArray(grey ? "P5\n" : "P6\n") + QByteArray::number(pixels.width()) +
                               " " + QByteArray::number(pixels.height()) + "\n" +
                               QByteArray::number(maxValue) + "\n";
  // Two bytes are reserved for each sample: one sample per grey pixel, three per colour pixel.
  bytes.reserve(bytes.size() + qsizetype{pixels.width()} * pixels.height() * (grey ? 2 : 6));
  for (int y = 0; y < pixels.height(); ++y) {
    if (grey) {
      const auto* row = reinterpret_cast<const quint16*>(pixels.constScanLine(y));
      for (int x = 0; x < pixels.width(); ++x) AppendSample(bytes, Narrowed(row[x], maxValue));
      continue;
    }
    const auto* row = reinterpret_cast<const QRgba64*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x)
      for (uint16_t v : {row[x].red(), row[x].green(), row[x].blue()})
        AppendSample(bytes, Narrowed(v, maxValue));
  }
  return bytes;
}

}  // namespace tavik
