/*
 * Checks that every palette icon id gives a 29 by 29 image with a moderate count of mostly opaque
 * pixels, and that every pair of icons differs clearly in at least 40 pixels.
 */
#include "widgets/palette_icons.h"

#include <gtest/gtest.h>

#include <QColor>

namespace tavik {

namespace {

int OpaquePixels(const QImage& icon) {
  int count = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) count += icon.pixelColor(x, y).alpha() > 128;
  return count;
}

// Pixels whose colour or coverage differ clearly.
int Differences(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // A pixel differs when any channel, alpha included, moves by more than 64 of 255; smaller
      // shading changes are ignored.
      count += std::abs(p.alpha() - q.alpha()) > 64 || std::abs(p.red() - q.red()) > 64 ||
               std::abs(p.green() - q.green()) > 64 || std::abs(p.blue() - q.blue()) > 64;
    }
  return count;
}

// A shape of its own on a background left clear for the button's face.
TEST(PaletteIcon, EachIsA29PixelSquareWithAClearShape) {
  for (PaletteIconId id : kPaletteIconIds) {
    const QImage icon = PaletteIcon(id);
    EXPECT_EQ(icon.size(), QSize(29, 29)) << int(id);
    const int opaque = OpaquePixels(icon);
    EXPECT_GE(opaque, 40) << int(id);
    // At most 630 of the 841 pixels, leaving about a quarter of the square clear.
    EXPECT_LE(opaque, 29 * 29 * 3 / 4) << int(id);
  }
}

TEST(PaletteIcon, NoTwoLookAlike) {
  for (size_t i = 0; i < kPaletteIconIds.size(); ++i)
    for (size_t j = i + 1; j < kPaletteIconIds.size(); ++j)
      EXPECT_GE(Differences(PaletteIcon(kPaletteIconIds[i]), PaletteIcon(kPaletteIconIds[j])), 40)
          << int(kPaletteIconIds[i]) << " and " << int(kPaletteIconIds[j]);
}

}  // namespace

}  // namespace tavik
