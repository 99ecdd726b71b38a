// The boxes a send writes: one for each group of touching 64-pixel tiles
// with painted pixels, the bounds of those pixels, counted in the layer.
#include "host/gimp/gimp_send_boxes.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(GimpSendBoxes, TouchingTilesMakeOneBoxAndTilesApartOneEach) {
  struct Case {
    const char* name;
    QPoint at;                  // the mask's top left in the layer
    std::vector<QPoint> marks;  // in layer coordinates
    std::vector<QRect> boxes;
  };
  const std::vector<Case> cases = {
      {"nothing", {0, 0}, {}, {}},
      {"one pixel", {0, 0}, {{70, 3}}, {QRect(70, 3, 1, 1)}},
      {"one tile", {0, 0}, {{1, 2}, {60, 50}}, {QRect(1, 2, 60, 49)}},
      {"side by side", {0, 0}, {{63, 10}, {64, 12}}, {QRect(63, 10, 2, 3)}},
      {"corner to corner", {0, 0}, {{63, 63}, {64, 64}}, {QRect(63, 63, 2, 2)}},
      {"a tile between",
       {0, 0},
       {{10, 10}, {140, 10}},
       {QRect(10, 10, 1, 1), QRect(140, 10, 1, 1)}},
      // The tiles are the layer's, not the mask's: 120 and 130 share one.
      {"mask off the grid", {100, 100}, {{120, 120}, {130, 127}}, {QRect(120, 120, 11, 8)}},
      {"mask off the grid, apart", {100, 100}, {{127, 120}, {128, 120}}, {QRect(127, 120, 2, 1)}},
  };
  for (const Case& c : cases) {
    Plane mask(300, 200);
    for (const QPoint& p : c.marks) mask.At(p.x() - c.at.x(), p.y() - c.at.y()) = 255;
    EXPECT_EQ(GimpSendBoxes(mask, c.at), c.boxes) << c.name;
  }
}

// Scattered dabs in many tiles apart: one box around them all, not a
// write and an undo item for each.
TEST(GimpSendBoxes, ManyGroupsBecomeOneBox) {
  Plane mask(64 * 40, 64);
  for (size_t i = 0; i <= kMostSendBoxes; ++i) mask.At(int(i) * 128 + 3, 5) = 1;
  EXPECT_EQ(GimpSendBoxes(mask, QPoint()),
            std::vector<QRect>{QRect(3, 5, int(kMostSendBoxes) * 128 + 1, 1)});
  mask.At(int(kMostSendBoxes) * 128 + 3, 5) = 0;
  EXPECT_EQ(GimpSendBoxes(mask, QPoint()).size(), kMostSendBoxes);
}

}  // namespace
}  // namespace tavik
