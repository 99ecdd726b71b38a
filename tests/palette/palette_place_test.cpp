#include "palette/palette_place.h"

#include <gtest/gtest.h>

namespace tavik {

namespace {

// A 1600 x 900 screen and a palette frame of 150 x 520.
TEST(PalettePlace, BesideTheOwnerOnTheSideWithRoomNeverOverIt) {
  const QRect screen(0, 0, 1600, 900);
  const QSize palette(150, 520);
  struct Case {
    QRect owner;
    QPoint want;
  };
  const Case cases[] = {
      {{100, 50, 800, 600}, {100 + 800 + kPaletteGap, 50}},  // room on the right
      {{700, 50, 850, 600}, {700 - kPaletteGap - 150, 50}},  // only on the left
      {{100, 600, 800, 600}, {908, 900 - 520}},              // kept on the screen below
      {{-50, -10, 300, 200}, {250 + kPaletteGap, 0}},        // above the screen's top
      {{60, 0, 1500, 900}, {0, 0}},  // no room either side: the larger one, on screen
  };
  for (const Case& c : cases) {
    const QPoint got = PaletteBeside(c.owner, palette, screen);
    EXPECT_EQ(got, c.want) << c.owner.x() << "," << c.owner.y();
    const QRect placed(got, palette);
    EXPECT_TRUE(screen.contains(placed)) << c.owner.x();
    if (c.owner.width() < 1400) {
      EXPECT_FALSE(placed.intersects(c.owner)) << c.owner.x();
    }
  }
}

TEST(PalettePlace, AKeptPlaceIsMovedOntoTheScreen) {
  const QRect screen(0, 0, 1600, 900);
  EXPECT_EQ(KeptOnScreen({40, 50}, {150, 520}, screen), QPoint(40, 50));
  EXPECT_EQ(KeptOnScreen({-400, 2000}, {150, 520}, screen), QPoint(0, 380));
  EXPECT_EQ(KeptOnScreen({1590, -5}, {150, 520}, screen), QPoint(1450, 0));
}

// The palette follows its owner's moves and resizes on its own side, stays
// on the screen, and never comes to lie over the owner where there is room
// beside.
TEST(PalettePlace, FollowsTheOwnersMovesAndResizes) {
  const QRect screen(0, 0, 1600, 900);
  struct Case {
    const char* what;
    QRect paletteFrame, before, after;
    QPoint want;
  };
  const Case cases[] = {
      {"right of a wider owner",
       {908, 50, 150, 520},
       {100, 50, 800, 600},
       {100, 50, 900, 600},
       {1008, 50}},
      {"right of a narrower owner",
       {908, 50, 150, 520},
       {100, 50, 800, 600},
       {100, 50, 500, 600},
       {608, 50}},
      {"left of an owner grown leftwards",
       {442, 50, 150, 520},
       {600, 50, 800, 600},
       {300, 50, 1100, 600},
       {142, 50}},
      {"pushed off the right edge: beside on the left",
       {908, 50, 150, 520},
       {100, 300, 800, 600},
       {200, 300, 1300, 600},
       {42, 300}},
      {"below the owner: untouched",
       {100, 700, 150, 150},
       {100, 50, 800, 600},
       {100, 50, 900, 600},
       {100, 700}},
      {"an owner grown over the palette below it: beside it",
       {100, 660, 150, 150},
       {100, 50, 800, 600},
       {100, 50, 800, 700},
       {908, 50}},
  };
  for (const Case& c : cases) {
    const QPoint got = PaletteAfterOwnerChange(c.paletteFrame, c.before, c.after, screen);
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_TRUE(screen.contains(QRect(got, c.paletteFrame.size()))) << c.what;
  }
}

}  // namespace

}  // namespace tavik
