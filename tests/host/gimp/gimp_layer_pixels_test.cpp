// The GIMP layer's pixels with alpha, over a backend of our own that keeps
// one layer in memory: 8-bit, or 16 bits a channel (its own layout then
// differs from the 8-bit one, so the conversions are taken).
#include "host/gimp/gimp_layer_pixels.h"

#include <gtest/gtest.h>

#include <cstring>

#include "memory_layer_backend.h"

namespace tavik {
namespace {

// The value a channel of a pixel of the block holds, widened to 16 bits.
uint16_t BlockValue(const GimpPixelBlock& block, bool deep, int pixel, int c) {
  if (block.layout != GimpPixelLayout::Layer || !deep)
    return uint16_t(block.bytes[pixel * 4 + c] * (deep ? 257 : 1));
  uint16_t v;
  std::memcpy(&v, &block.bytes[(pixel * 4 + c) * 2], 2);
  return v;
}

class GimpLayerPixels : public ::testing::TestWithParam<bool> {};  // deep or 8-bit

// A 3 x 1 RGBA layer: a half-transparent pixel, a transparent one, an
// opaque one; 16-bit values near, not at, the 8-bit ones widened, so that
// an untouched pixel shows whether it kept its exact value.
MemoryLayerBackend ThreePixels(bool deep) {
  MemoryLayerBackend gimp(QSize(3, 1), true, deep);
  const uint16_t pixels[3][4] = {{100, 50, 25, 128}, {255, 255, 255, 0}, {10, 20, 30, 255}};
  for (int x = 0; x < 3; ++x)
    for (int c = 0; c < 4; ++c) {
      const uint16_t v = pixels[x][c];
      gimp.Value(x, 0, c) = !deep ? v : v == 0 ? 3 : uint16_t(v * 257 - 3);
    }
  return gimp;
}

TEST_P(GimpLayerPixels, ALayerWithAlphaIsReadWithItsAlphaPlane) {
  const bool deep = GetParam();
  MemoryLayerBackend gimp = ThreePixels(deep);
  const std::array<Plane, 4> planes = ReadGimpLayerColors(gimp, 1, QSize(3, 1), true);
  ASSERT_EQ(planes[3].width, 3);
  EXPECT_EQ(planes[3].At(0, 0), 128);
  EXPECT_EQ(planes[3].At(1, 0), 0);
  EXPECT_EQ(planes[0].At(0, 0), 100);
  MemoryLayerBackend opaque(QSize(2, 2), false, deep);
  EXPECT_TRUE(ReadGimpLayerColors(opaque, 1, QSize(2, 2), false)[3].Empty());
}

// Only an alpha change, only a colour change (the alpha plane's value
// written with it) and an untouched pixel, which keeps its exact value.
TEST_P(GimpLayerPixels, AlphaIsComparedAndWrittenFromThePainting) {
  const bool deep = GetParam();
  MemoryLayerBackend gimp = ThreePixels(deep);
  std::array<Plane, 4> planes = ReadGimpLayerColors(gimp, 1, QSize(3, 1), true);
  planes[3].At(0, 0) = 200;                         // alpha only
  planes[0].At(1, 0) = 0, planes[3].At(1, 0) = 90;  // red laid on nothing
  const GimpPainting painting = {&planes[0], &planes[1], &planes[2], &planes[3]};
  const std::optional<GimpPixelBlock> block =
      PaintedGimpPixels(gimp, 1, QRect(0, 0, 3, 1), true, painting);
  ASSERT_TRUE(block);
  const uint16_t widen = deep ? 257 : 1;
  EXPECT_EQ(BlockValue(*block, deep, 0, 3), 200 * widen);
  EXPECT_EQ(BlockValue(*block, deep, 0, 0), 100 * widen) << "its colour, now the painting's";
  EXPECT_EQ(BlockValue(*block, deep, 1, 0), 0);
  EXPECT_EQ(BlockValue(*block, deep, 1, 3), 90 * widen);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(BlockValue(*block, deep, 2, c), gimp.Value(2, 0, c)) << c;
}

TEST_P(GimpLayerPixels, APaintingWithoutAlphaMakesItsChangesOpaqueAndLeavesAlphaAlone) {
  const bool deep = GetParam();
  MemoryLayerBackend gimp = ThreePixels(deep);
  std::array<Plane, 4> planes = ReadGimpLayerColors(gimp, 1, QSize(3, 1), true);
  planes[1].At(0, 0) = 7;
  const GimpPainting painting = {&planes[0], &planes[1], &planes[2], nullptr};
  const std::optional<GimpPixelBlock> block =
      PaintedGimpPixels(gimp, 1, QRect(0, 0, 3, 1), true, painting);
  ASSERT_TRUE(block);
  EXPECT_EQ(BlockValue(*block, deep, 0, 3), deep ? 65535 : 255);
  EXPECT_EQ(BlockValue(*block, deep, 1, 3), gimp.Value(1, 0, 3)) << "untouched: alpha kept";
}

TEST_P(GimpLayerPixels, APaintingEqualToTheLayerWritesNothing) {
  MemoryLayerBackend gimp = ThreePixels(GetParam());
  const std::array<Plane, 4> planes = ReadGimpLayerColors(gimp, 1, QSize(3, 1), true);
  const GimpPainting painting = {&planes[0], &planes[1], &planes[2], &planes[3]};
  EXPECT_FALSE(PaintedGimpPixels(gimp, 1, QRect(0, 0, 3, 1), true, painting));
}

INSTANTIATE_TEST_SUITE_P(EightAndSixteenBits, GimpLayerPixels, ::testing::Bool());

TEST(GimpNewLayerPixels, CarryAlphaWhenThePaintingHasIt) {
  Plane r(2, 1, 1), g(2, 1, 2), b(2, 1, 3), a(2, 1, 4);
  EXPECT_EQ(InterleavedPixels({&r, &g, &b, &a}), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(InterleavedPixels({&r, &g, &b, nullptr}), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
}  // namespace tavik
