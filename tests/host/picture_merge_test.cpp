#include "host/picture_merge.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// A 3 x 2 picture: opaque, half-transparent and fully transparent pixels.
QImage Source(QImage::Format format) {
  QImage image(3, 2, QImage::Format_ARGB32);
  const QRgb pixels[2][3] = {{qRgba(10, 20, 30, 255), qRgba(40, 50, 60, 128), qRgba(70, 80, 90, 0)},
                             {qRgba(1, 2, 3, 255), qRgba(4, 5, 6, 0), qRgba(7, 8, 9, 64)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, pixels[y][x]);
  return image.convertToFormat(format);
}

struct Painting {
  Plane red{3, 2}, green{3, 2}, blue{3, 2};
  explicit Painting(const QImage& source) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) Set(x, y, argb.pixel(x, y));
  }
  void Set(int x, int y, QRgb color) {
    red.At(x, y) = uint8_t(qRed(color));
    green.At(x, y) = uint8_t(qGreen(color));
    blue.At(x, y) = uint8_t(qBlue(color));
  }
  std::optional<QImage> MergeInto(const QImage& source) const {
    return MergePainting(source, red, green, blue);
  }
};

class MergeFormats : public testing::TestWithParam<QImage::Format> {};

// Four-byte layouts (GIMP's, and most pictures') take a path of their own:
// every layout must give the same pixels.
TEST_P(MergeFormats, ChangedPixelsBecomeOpaqueAndTheRestKeepColorAndAlpha) {
  const QImage source = Source(GetParam());
  Painting painting(source);
  painting.Set(1, 0, qRgb(200, 0, 0));
  painting.Set(2, 1, qRgb(0, 200, 0));
  const std::optional<QImage> merged = painting.MergeInto(source);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->format(), source.format());
  const QImage got = merged->convertToFormat(QImage::Format_ARGB32);
  const QImage before = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const bool changed = (x == 1 && y == 0) || (x == 2 && y == 1);
      const QRgb want = changed ? (x == 1 ? qRgb(200, 0, 0) : qRgb(0, 200, 0)) : before.pixel(x, y);
      EXPECT_EQ(got.pixel(x, y), want) << "pixel " << x << "," << y;
    }
}

TEST_P(MergeFormats, PlanesHoldingTheSourceAsItIsNeedNoWrite) {
  const QImage source = Source(GetParam());
  EXPECT_FALSE(Painting(source).MergeInto(source));
}

// A painting with alpha: a pixel whose alpha alone changed is written, a
// changed one takes the painting's alpha, and the rest stay as they were; a
// picture without alpha gains it only where the painting left a pixel
// see-through.
TEST_P(MergeFormats, ThePaintingsAlphaReachesTheChangedPixels) {
  const QImage source = Source(GetParam());
  Painting painting(source);
  const QImage before = source.convertToFormat(QImage::Format_ARGB32);
  Plane alpha(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) alpha.At(x, y) = uint8_t(qAlpha(before.pixel(x, y)));
  EXPECT_FALSE(MergePainting(source, painting.red, painting.green, painting.blue, &alpha));
  painting.Set(2, 0, qRgb(0, 0, 200));  // paint laid on a transparent pixel
  alpha.At(2, 0) = 100;
  alpha.At(0, 1) = 30;  // only its alpha changes
  const std::optional<QImage> merged =
      MergePainting(source, painting.red, painting.green, painting.blue, &alpha);
  ASSERT_TRUE(merged);
  const QImage got = merged->convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(got.pixel(2, 0), qRgba(0, 0, 200, 100));
  EXPECT_EQ(got.pixel(0, 1), qRgba(1, 2, 3, 30));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 1}})
    EXPECT_EQ(got.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(PixelLayouts, MergeFormats,
                         testing::Values(QImage::Format_RGBA8888, QImage::Format_ARGB32,
                                         QImage::Format_RGB32, QImage::Format_RGBA64));

}  // namespace
}  // namespace tavik
