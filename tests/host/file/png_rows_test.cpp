// PNGs made with a filter chosen per row read back as the pixels written,
// whatever the layout and however few the rows split between the threads.
#include <gtest/gtest.h>

#include <QImage>

#include "host/file/png_file.h"

namespace tavik {

namespace {

// Rows that favour each filter in turn: noise (none), a ramp across (sub),
// a repeat of the row above (up), and smooth both ways (average, Paeth).
QImage Rows(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int kind = y % 4;
      const int value = kind == 0   ? int(noise >> 16) & 0xFFFF
                        : kind == 1 ? x * 4099
                        : kind == 2 ? (y - 1) * 301 + x * 7
                                    : (x + y) * 977;
      image.setPixelColor(
          x, y,
          QColor::fromRgba64(value & 0xFFFF, (value * 3) & 0xFFFF, 65535 - (value & 0xFFFF),
                             image.hasAlphaChannel() ? (value * 5) & 0xFFFF : 65535));
    }
  return image;
}

TEST(PngRows, ReadBackAsWrittenInEveryLayout) {
  const QImage::Format formats[] = {QImage::Format_RGB32,      QImage::Format_ARGB32,
                                    QImage::Format_Grayscale8, QImage::Format_Grayscale16,
                                    QImage::Format_RGBX64,     QImage::Format_RGBA64};
  const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {17, 9}};
  for (const QImage::Format format : formats)
    for (const QSize size : sizes) {
      SCOPED_TRACE(testing::Message()
                   << "format " << format << ", " << size.width() << " x " << size.height());
      const QImage written = Rows(size.width(), size.height(), format);
      const QImage read = QImage::fromData(EncodePng(written), "png");
      ASSERT_FALSE(read.isNull());
      const QImage::Format wide = written.depth() > 32 || format == QImage::Format_Grayscale16
                                      ? QImage::Format_RGBA64
                                      : QImage::Format_ARGB32;
      EXPECT_EQ(read.convertToFormat(wide), written.convertToFormat(wide));
    }
}

}  // namespace

}  // namespace tavik
