// The backdrop over the layer's own area, for layers of every place in
// their image: GIMP is asked for the part inside the image only, and what
// lies past the image's edge shows nothing.
#include "host/gimp/gimp_backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory_layer_backend.h"

namespace tavik {

namespace {

// The image every case places its layer in. ImageSize answers with it whatever the layer's own
// size, so a layer can reach past it on any side.
constexpr QSize kImage(12, 9);

// GIMP's composite of a side, as a pattern of image coordinates: red x,
// green y, blue 1 under and 2 over, alpha 200.
class BackdropBackend : public MemoryLayerBackend {
 public:
  // The under and over flags decide whether each side returns pixels or nothing. The base layer is
  // 8-bit RGBA.
  BackdropBackend(QSize size, QPoint offsets, bool under, bool over)
      : MemoryLayerBackend(size, true, false), offsets_(offsets), under_(under), over_(over) {}

  // Keeps the base facts and moves the layer to the case's offsets in the image.
  GimpLayerFacts LayerFacts(int32_t layer) override {
    GimpLayerFacts facts = MemoryLayerBackend::LayerFacts(layer);
    facts.offsets = offsets_;
    return facts;
  }
  QSize ImageSize(int32_t) override { return kImage; }
  // Notes every rectangle asked for, including those for a side that returns nothing. Pixels come
  // row by row as RGBA, with x and y cut to a byte; that is exact within the 12 x 9 image.
  std::vector<uint8_t> VisibleLayers(int32_t, GimpStackSide side, const QRect& rect) override {
    asked.push_back(rect);
    if (!(side == GimpStackSide::Under ? under_ : over_)) return {};
    std::vector<uint8_t> rgba;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        rgba.insert(rgba.end(),
                    {uint8_t(x), uint8_t(y), uint8_t(side == GimpStackSide::Under ? 1 : 2), 200});
    return rgba;
  }
  // The same look is given for any layer. The first test expects it carried into the backdrop.
  LayerLook LayerLookOf(int32_t) override { return {LayerMix::Screen, false, 0.5f}; }

  // Rectangles in the order VisibleLayers was called.
  std::vector<QRect> asked;

 private:
  QPoint offsets_;
  bool under_, over_;
};

struct PlaceCase {
  const char* what;
  QSize size;
  QPoint offsets;
  QRect asked;  // the part of the image GIMP is asked for
};

// The asked rectangle is the layer's rectangle cut to the image's 0..11 by 0..8. Past the top
// left: 6 x 5 at (-2, -1) spans x -2..3 and y -1..3, which is cut to 0..3 by 0..3, so (0, 0, 4,
// 4). Past the bottom right: x 9..14 and y 7..11 become 9..11 by 7..8, so (9, 7, 3, 2).
const PlaceCase kPlaces[] = {
    {"the whole image", {12, 9}, {0, 0}, {0, 0, 12, 9}},
    {"smaller, inside", {5, 4}, {3, 2}, {3, 2, 5, 4}},
    {"past the top left", {6, 5}, {-2, -1}, {0, 0, 4, 4}},
    {"past the bottom right", {6, 5}, {9, 7}, {9, 7, 3, 2}},
    {"larger on every side", {16, 13}, {-2, -2}, {0, 0, 12, 9}},
};

// Layer pixel (x, y) lies at image point (x, y) + offsets. In the smaller case, (0, 0) maps to (3,
// 2), so red 3 and green 2. Outside the asked part only alpha 0 is checked.
void ExpectSide(const std::array<Plane, 4>& side, const PlaceCase& c, uint8_t blue) {
  ASSERT_EQ(side[3].width, c.size.width()) << c.what;
  ASSERT_EQ(side[3].height, c.size.height()) << c.what;
  for (int y = 0; y < c.size.height(); ++y)
    for (int x = 0; x < c.size.width(); ++x) {
      const QPoint image = QPoint(x, y) + c.offsets;
      if (!c.asked.contains(image)) {
        EXPECT_EQ(side[3].At(x, y), 0) << c.what << " at " << x << "," << y;
        continue;
      }
      EXPECT_EQ(side[0].At(x, y), image.x()) << c.what;
      EXPECT_EQ(side[1].At(x, y), image.y()) << c.what;
      EXPECT_EQ(side[2].At(x, y), blue) << c.what;
      EXPECT_EQ(side[3].At(x, y), 200) << c.what;
    }
}

TEST(GimpBackdrop, IsCutToTheLayersAreaWhereverItLies) {
  for (const PlaceCase& c : kPlaces) {
    BackdropBackend gimp(c.size, c.offsets, true, true);
    const Backdrop backdrop = ReadGimpBackdrop(gimp, 1);
    // Each side is asked once, both with the same cut rectangle.
    EXPECT_EQ(gimp.asked, (std::vector<QRect>{c.asked, c.asked})) << c.what;
    ExpectSide(backdrop.under, c, 1);
    ExpectSide(backdrop.over, c, 2);
    EXPECT_EQ(backdrop.look, (LayerLook{LayerMix::Screen, false, 0.5f}));
  }
}

// A side whose VisibleLayers returns nothing is left empty. With both sides empty the backdrop
// drops the backend's Screen look and keeps a default LayerLook.
TEST(GimpBackdrop, SidesWithNothingVisibleAreEmpty) {
  BackdropBackend overOnly({4, 4}, {1, 1}, false, true);
  const Backdrop backdrop = ReadGimpBackdrop(overOnly, 1);
  EXPECT_FALSE(backdrop.HasUnder());
  EXPECT_TRUE(backdrop.HasOver());

  BackdropBackend alone({4, 4}, {1, 1}, false, false);
  EXPECT_TRUE(ReadGimpBackdrop(alone, 1).Empty());
  EXPECT_EQ(ReadGimpBackdrop(alone, 1).look, LayerLook{});
}

// At x 20 the layer starts past the image's width of 12, so its cut is empty and VisibleLayers is
// never called.
TEST(GimpBackdrop, ALayerWhollyOutsideTheImageHasNoneAndAsksNothing) {
  BackdropBackend outside({4, 4}, {20, 3}, true, true);
  EXPECT_TRUE(ReadGimpBackdrop(outside, 1).Empty());
  EXPECT_TRUE(outside.asked.empty());
}

}  // namespace

}  // namespace tavik
