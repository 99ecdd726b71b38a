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

// The painting's pixel at (x, y): alpha 255 where it has no alpha plane.
struct Painting {
  const Plane &red, &green, &blue;
  const Plane* alpha;

  struct Row {
    const uint8_t *r, *g, *b, *a;
    uint8_t AlphaAt(int x) const { return a ? a[x] : 255; }
    // Whether the painting differs there from a pixel of these values;
    // without an alpha plane, alpha is not compared (the painting keeps it).
    bool Differs(int x, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) const {
      return r[x] != red || g[x] != green || b[x] != blue || (a && a[x] != alpha);
    }
  };
  Row RowAt(int y) const {
    return {red.Row(y), green.Row(y), blue.Row(y), alpha ? alpha->Row(y) : nullptr};
  }
};

// The format that keeps every untouched pixel of source as it is, and holds
// the painting's changed pixels.
QImage::Format MergedFormat(const QImage& source, bool grey, bool paintedAlpha) {
  const bool alpha = source.hasAlphaChannel() || paintedAlpha;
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

void SetPixel(QImage& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uchar* row = image.scanLine(y);
  switch (image.format()) {
    case QImage::Format_Grayscale16:
      reinterpret_cast<quint16*>(row)[x] = static_cast<quint16>(r * 257);
      break;
    case QImage::Format_Grayscale8: row[x] = r; break;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBX64:
      reinterpret_cast<QRgba64*>(row)[x] = QRgba64::fromRgba(r, g, b, a);
      break;
    default: reinterpret_cast<QRgb*>(row)[x] = qRgba(r, g, b, a); break;
  }
}

// Pixels of four 8-bit channels (most pictures, and GIMP's layers) are
// merged in a copy of the same layout, with no conversion either way: one
// pass. An opaque layout's alpha byte is 255 already, and so is the
// painting's there.
std::optional<QImage> MergeFourBytes(const QImage& source, ByteOrder order, const Painting& p) {
  QImage merged = source.copy();
  if (merged.isNull() && !source.isNull())
    throw RunError(errors::OutOfMemory, "Out of memory while merging the painting");
  bool changed = false;
  for (int y = 0; y < merged.height(); ++y) {
    uchar* pixel = merged.scanLine(y);
    const Painting::Row row = p.RowAt(y);
    for (int x = 0; x < merged.width(); ++x, pixel += 4) {
      if (!row.Differs(x, pixel[order.red], pixel[order.green], pixel[order.blue],
                       pixel[order.alpha]))
        continue;
      pixel[order.red] = row.r[x];
      pixel[order.green] = row.g[x];
      pixel[order.blue] = row.b[x];
      pixel[order.alpha] = row.AlphaAt(x);
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  return merged;
}

}  // namespace

std::optional<QImage> MergePainting(const QImage& source, const Plane& red, const Plane& green,
                                    const Plane& blue, const Plane* alpha) {
  const Painting painting{red, green, blue, alpha};
  if (const std::optional<ByteOrder> order = FourByteOrder(source);
      order && (!alpha || source.hasAlphaChannel()))
    return MergeFourBytes(source, *order, painting);
  const QImage seen = Converted(source, QImage::Format_ARGB32);
  bool changed = false, changedGrey = true, changedSeeThrough = false;
  for (int y = 0; y < seen.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
    const Painting::Row row = painting.RowAt(y);
    for (int x = 0; x < seen.width(); ++x) {
      const QRgb s = pixels[x];
      if (!row.Differs(x, qRed(s), qGreen(s), qBlue(s), qAlpha(s))) continue;
      changed = true;
      changedGrey = changedGrey && row.r[x] == row.g[x] && row.g[x] == row.b[x];
      changedSeeThrough = changedSeeThrough || row.AlphaAt(x) != 255;
    }
  }
  if (!changed) return std::nullopt;
  const bool grey = IsGrey(source) && changedGrey && !changedSeeThrough;
  QImage merged = Converted(source, MergedFormat(source, grey, changedSeeThrough));
  for (int y = 0; y < seen.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
    const Painting::Row row = painting.RowAt(y);
    for (int x = 0; x < seen.width(); ++x) {
      const QRgb s = pixels[x];
      if (row.Differs(x, qRed(s), qGreen(s), qBlue(s), qAlpha(s)))
        SetPixel(merged, x, y, row.r[x], row.g[x], row.b[x], row.AlphaAt(x));
    }
  }
  return merged;
}

}  // namespace tavik
