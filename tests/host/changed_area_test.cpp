// The rectangle a send carries to GIMP: every changed pixel inside it, and
// no more than the bounds of the changes.
#include <gtest/gtest.h>

#include "host/changed_area.h"

namespace tavik {

namespace {

// Three 7 x 5 planes filled with 9, so a test can give the before and now images the same starting
// pixels. Ptr hands them to ChangedArea as the array of three plane pointers it takes.
struct Planes {
  std::array<Plane, 3> p{Plane(7, 5, 9), Plane(7, 5, 9), Plane(7, 5, 9)};
  std::array<const Plane*, 3> Ptr() const { return {&p[0], &p[1], &p[2]}; }
};

struct ChangeCase {
  const char* name;
  std::vector<std::array<int, 3>> changes;  // channel, x, y
  // The smallest rectangle holding every change, or an empty QRect when nothing changed. For the
  // corners case, (0, 0) and (6, 4) give a width of 6 - 0 + 1 = 7 and a height of 4 - 0 + 1 = 5.
  QRect want;
};

TEST(ChangedArea, BoundsEveryChangeInAnyChannel) {
  const ChangeCase cases[] = {
      {"none", {}, QRect()},
      {"one pixel, blue", {{2, 3, 2}}, QRect(3, 2, 1, 1)},
      {"corners in different channels", {{0, 0, 0}, {1, 6, 4}}, QRect(0, 0, 7, 5)},
      {"last column only", {{1, 6, 1}, {1, 6, 3}}, QRect(6, 1, 1, 3)},
      {"left in one row, right in another", {{0, 1, 1}, {2, 5, 3}}, QRect(1, 1, 5, 3)},
  };
  for (const ChangeCase& c : cases) {
    // Only the one channel named in a change gets 200, so a difference in any single channel has
    // to count on its own.
    const Planes before;
    Planes now;
    for (const auto& [channel, x, y] : c.changes) now.p[size_t(channel)].At(x, y) = 200;
    EXPECT_EQ(ChangedArea(now.Ptr(), before.Ptr()), c.want) << c.name;
  }
}

// When the old planes have another size, or are default planes, the whole current 7 x 5 image is
// taken as changed.
TEST(ChangedArea, AnotherSizeIsAllChanged) {
  const Planes now;
  const std::array<Plane, 3> small{Plane(3, 3), Plane(3, 3), Plane(3, 3)};
  EXPECT_EQ(ChangedArea(now.Ptr(), {&small[0], &small[1], &small[2]}), QRect(0, 0, 7, 5));
  const std::array<Plane, 3> none;
  EXPECT_EQ(ChangedArea(now.Ptr(), {&none[0], &none[1], &none[2]}), QRect(0, 0, 7, 5));
}

TEST(ChangedArea, PlanePartCopiesTheRectangle) {
  Plane plane(4, 3);
  // Each byte is 10 * y + x, so the part at (1, 1), 3 wide and 2 high, reads 11, 12, 13 from row 1
  // and then 21, 22, 23 from row 2.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) plane.At(x, y) = uint8_t(10 * y + x);
  const Plane part = PlanePart(plane, QRect(1, 1, 3, 2));
  EXPECT_EQ(part.bytes, (std::vector<uint8_t>{11, 12, 13, 21, 22, 23}));
}

}  // namespace
}  // namespace tavik
