#include "host/picture_merge.h"

#include "core/run_error.h"
#include "host/image_planes.h"

namespace tavik {

namespace {

bool IsDeep(const QImage& image) {
  return image.depth() == 64 || image.format() == QImage::Format_Grayscale16;
}

bool IsGrey(const QImage& image) {
  return image.format() == QImage::Format_Grayscale8 ||
         image.format() == QImage::Format_Grayscale16;
}

// The format that keeps every untouched pixel of source as it is.
QImage::Format MergedFormat(const QImage& source, bool grey) {
  const bool alpha = source.hasAlphaChannel();
  if (IsDeep(source)) {
    if (grey) return QImage::Format_Grayscale16;
    return alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
  }
  if (grey) return QImage::Format_Grayscale8;
  return alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

QImage Converted(const QImage& image, QImage::Format format) {
  return ConvertedOrThrow(image, format, "merging the painting");
}

void SetPixel(QImage& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  uchar* row = image.scanLine(y);
  switch (image.format()) {
    case QImage::Format_Grayscale16:
      reinterpret_cast<quint16*>(row)[x] = static_cast<quint16>(r * 257);
      break;
    case QImage::Format_Grayscale8: row[x] = r; break;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX64:
      reinterpret_cast<QRgba64*>(row)[x] = QRgba64::fromRgba(r, g, b, 255);
      break;
    default: reinterpret_cast<QRgb*>(row)[x] = qRgb(r, g, b); break;
  }
}

// Pixels of four 8-bit channels (most pictures, and GIMP's layers) are
// merged in a copy of the same layout, with no conversion either way: one
// pass. An opaque layout's alpha byte is 255 already.
std::optional<QImage> MergeFourBytes(const QImage& source, ByteOrder order, const Plane& red,
                                     const Plane& green, const Plane& blue) {
  QImage merged = source.copy();
  if (merged.isNull() && !source.isNull())
    throw RunError(errors::OutOfMemory, "Out of memory while merging the painting");
  bool changed = false;
  for (int y = 0; y < merged.height(); ++y) {
    uchar* pixel = merged.scanLine(y);
    const uint8_t *r = red.row(y), *g = green.row(y), *b = blue.row(y);
    for (int x = 0; x < merged.width(); ++x, pixel += 4) {
      if (pixel[order.red] == r[x] && pixel[order.green] == g[x] && pixel[order.blue] == b[x])
        continue;
      pixel[order.red] = r[x];
      pixel[order.green] = g[x];
      pixel[order.blue] = b[x];
      pixel[order.alpha] = 255;
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  return merged;
}

}  // namespace

std::optional<QImage> MergePainting(const QImage& source, const Plane& red, const Plane& green,
                                    const Plane& blue) {
  if (const std::optional<ByteOrder> order = FourByteOrder(source))
    return MergeFourBytes(source, *order, red, green, blue);
  const QImage seen = Converted(source, QImage::Format_ARGB32);
  bool changed = false, changedGrey = true;
  for (int y = 0; y < seen.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
    const uint8_t *r = red.row(y), *g = green.row(y), *b = blue.row(y);
    for (int x = 0; x < seen.width(); ++x) {
      if (qRed(row[x]) == r[x] && qGreen(row[x]) == g[x] && qBlue(row[x]) == b[x]) continue;
      changed = true;
      changedGrey = changedGrey && r[x] == g[x] && g[x] == b[x];
    }
  }
  if (!changed) return std::nullopt;
  QImage merged = Converted(source, MergedFormat(source, IsGrey(source) && changedGrey));
  for (int y = 0; y < seen.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
    const uint8_t *r = red.row(y), *g = green.row(y), *b = blue.row(y);
    for (int x = 0; x < seen.width(); ++x)
      if (qRed(row[x]) != r[x] || qGreen(row[x]) != g[x] || qBlue(row[x]) != b[x])
        SetPixel(merged, x, y, r[x], g[x], b[x]);
  }
  return merged;
}

}  // namespace tavik
