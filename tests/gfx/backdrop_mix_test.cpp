#include "gfx/backdrop_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavik {

namespace {

// Each expected pixel is what GIMP 2.10 shows for the same two layers
// (layer-new-from-visible), and what the mode's formula gives by hand:
// e.g. multiply 192 over 64 in linear light, 0.527 x 0.0513 = 0.0270,
// stored 46; screen in stored values, 255 - 63 x 191 / 255 = 208.
struct MixCase {
  const char* mode;
  float opacity;
  Rgba8 layer, under, shown;
};

constexpr Rgba8 Grey(uint8_t v, uint8_t a = 255) { return {v, v, v, a}; }

const MixCase kMixCases[] = {
    {"normal", 1, Grey(192), Grey(64), Grey(192)},
    {"normal", 0.5f, Grey(192), Grey(64), Grey(146)},  // linear light, not 128
    {"normal", 0.5f, Grey(100), Grey(200, 0), Grey(100, 128)},
    {"normal", 0.5f, Grey(30, 200), Grey(128, 100), Grey(84, 161)},
    {"normal", 0, Grey(30), Grey(128, 100), Grey(128, 100)},
    {"normal-legacy", 0.5f, Grey(192), Grey(64), Grey(128)},
    {"normal-legacy", 0.5f, Grey(30, 200), Grey(128, 100), Grey(67, 161)},
    {"multiply", 1, Grey(192), Grey(64), Grey(46)},
    {"multiply", 1, Grey(100), Grey(200), Grey(77)},
    {"multiply", 1, Grey(30), Grey(128), Grey(9)},
    {"multiply", 0.5f, Grey(192), Grey(64), Grey(56)},
    {"multiply", 0.5f, Grey(100), Grey(200, 0), Grey(200, 0)},  // nothing under: nothing shows
    {"multiply", 0.5f, Grey(30, 200), Grey(128, 100), Grey(102, 100)},
    {"multiply-legacy", 1, Grey(192), Grey(64), Grey(48)},
    {"multiply-legacy", 0.5f, Grey(192), Grey(64), Grey(56)},
    {"screen", 1, Grey(192), Grey(64), Grey(208)},
    {"screen", 1, Grey(100), Grey(200), Grey(222)},
    {"screen", 1, Grey(30), Grey(128), Grey(143)},
    {"screen", 0.5f, Grey(192), Grey(64), Grey(158)},
    {"overlay", 1, Grey(192), Grey(64), Grey(96)},
    {"overlay", 1, Grey(100), Grey(200), Grey(188)},
    {"overlay", 1, Grey(30), Grey(128), Grey(31)},
    {"difference", 1, Grey(192), Grey(64), Grey(128)},
    {"difference", 1, Grey(30), Grey(128), Grey(98)},
    {"addition", 1, Grey(192), Grey(64), Grey(200)},
    {"addition", 1, Grey(100), Grey(200), Grey(219)},
    {"addition", 1, Grey(30), Grey(128), Grey(131)},
    {"subtract", 1, Grey(192), Grey(64), Grey(0)},
    {"subtract", 1, Grey(100), Grey(200), Grey(179)},
    {"subtract", 1, Grey(30), Grey(128), Grey(124)},
    {"darken-only", 1, Grey(192), Grey(64), Grey(64)},
    {"lighten-only", 1, Grey(100), Grey(200), Grey(200)},
    {"hard-light", 1, Grey(192), Grey(64), Grey(161)},
    {"hard-light", 1, Grey(100), Grey(200), Grey(157)},
    {"hard-light", 1, Grey(30), Grey(128), Grey(30)},
};

std::string Text(Rgba8 p) {
  return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) + " / " +
         std::to_string(p.a);
}

TEST(BackdropMix, ModesAndOpacitiesAsGimpShowsThem) {
  for (const MixCase& c : kMixCases) {
    const std::optional<LayerLook> look = LayerLookNamed(c.mode, c.opacity);
    ASSERT_TRUE(look) << c.mode;
    EXPECT_EQ(Text(MixLayer(c.layer, c.under, *look)), Text(c.shown))
        << c.mode << " at " << c.opacity << ": " << Text(c.layer) << " over " << Text(c.under);
  }
}

// Each channel mixes on its own.
TEST(BackdropMix, ChannelsMixApart) {
  const LayerLook multiply{LayerMix::Multiply, false, 1};
  EXPECT_EQ(Text(MixLayer({192, 100, 30, 255}, {64, 200, 128, 255}, multiply)),
            Text({46, 77, 9, 255}));
}

TEST(BackdropMix, StoredValuesGoThroughLinearLightUnchanged) {
  for (int v = 0; v < 256; ++v) EXPECT_EQ(StoredOf(LinearOf(uint8_t(v))), v);
  EXPECT_EQ(LinearOf(0), 0.0f);
  EXPECT_EQ(LinearOf(255), 1.0f);
  EXPECT_EQ(StoredOf(-1), 0);
  EXPECT_EQ(StoredOf(2), 255);
}

TEST(BackdropMix, LookNamesRoundTripAndRefuseOthers) {
  for (int mix = 0; mix <= int(LayerMix::HardLight); ++mix)
    for (bool legacy : {false, true}) {
      const LayerLook look{LayerMix(mix), legacy, 0.25f};
      EXPECT_EQ(LayerLookNamed(LayerMixName(look), 0.25f), look) << LayerMixName(look);
    }
  EXPECT_FALSE(LayerLookNamed("dodge", 1));
  EXPECT_FALSE(LayerLookNamed("-legacy", 1));
  EXPECT_FALSE(LayerLookNamed("normal", 1.5f));
  EXPECT_FALSE(LayerLookNamed("normal", std::nanf("")));
}

// A backdrop of one pixel a side: 3 x 1 planes of the values given.
std::array<Plane, 4> Side(std::vector<Rgba8> pixels, bool alpha = true) {
  std::array<Plane, 4> side;
  for (size_t c = 0; c < (alpha ? 4u : 3u); ++c) side[c] = Plane(int32_t(pixels.size()), 1);
  for (size_t i = 0; i < pixels.size(); ++i) {
    side[0].bytes[i] = pixels[i].r;
    side[1].bytes[i] = pixels[i].g;
    side[2].bytes[i] = pixels[i].b;
    if (alpha) side[3].bytes[i] = pixels[i].a;
  }
  return side;
}

TEST(BackdropMix, ShownIsTheLayerMixedUnderTheOverSide) {
  Backdrop backdrop;
  backdrop.under = Side({Grey(64), Grey(64), Grey(0, 0)}, true);
  backdrop.over = Side({Grey(0, 0), Grey(255, 128), Grey(0, 0)});
  backdrop.look.opacity = 0.5f;
  // Under only; under and the over side's white at alpha 128 (linear
  // light: 0.502 of 1 and the rest of 146's 0.287 is 0.645, stored 210);
  // nothing under: the layer at half its alpha.
  EXPECT_EQ(Text(ShownPixel(Grey(192), backdrop, 0)), Text(Grey(146)));
  EXPECT_EQ(Text(ShownPixel(Grey(192), backdrop, 1)), Text(Grey(210)));
  EXPECT_EQ(Text(ShownPixel(Grey(192), backdrop, 2)), Text(Grey(192, 128)));
  // No under side at all: the layer at its opacity, the over side on top.
  backdrop.under = {};
  EXPECT_EQ(Text(ShownPixel(Grey(192), backdrop, 0)), Text(Grey(192, 128)));
  // Opaque planes (no alpha plane) under.
  backdrop.under = Side({Grey(64), Grey(64), Grey(64)}, false);
  backdrop.look.opacity = 1;
  EXPECT_EQ(Text(ShownPixel(Grey(192, 0), backdrop, 2)), Text(Grey(64)));
}

}  // namespace

}  // namespace tavik
