/*
 * Checks CanvasFrameBesideHost, which picks a top-left for a canvas frame of a given size beside a
 * host window's parts on a screen, starting from a kept place when one is given. Each table case
 * compares the returned point with the expected one. When the frame fits the screen, the case also
 * checks that the whole frame lies on it.
 */
#include "window/beside_host_window.h"

#include <gtest/gtest.h>

namespace tavik {

namespace {

// A screen of 1920 x 1040 available; GIMP's window with its docks (the
// canvas the part between them).
TEST(BesideHostWindow, CoversTheLeastOfTheHostsCanvasThenOfItsWindow) {
  const QRect screen(0, 0, 1920, 1040);
  // Each part pair is the window with its docks, then the canvas between them. Here the window
  // ends at x 1000 and leaves 920 pixels on its right, so a 700-wide frame goes at x 1000.
  const HostWindowParts left{{0, 0, 1000, 800}, {200, 0, 600, 800}};
  const HostWindowParts right{{900, 0, 1020, 1040}, {1100, 0, 620, 1040}};
  // The window fills the screen, and its right dock runs from 1620 to 1920. A 280-wide frame fits
  // there at 1920 - 280 = 1640, and a 700-wide one goes to 1220.
  const HostWindowParts whole{{0, 0, 1920, 1040}, {300, 0, 1320, 1040}};
  struct Case {
    const char* name;
    QSize frame;
    HostWindowParts host;
    std::optional<QPoint> kept;
    QPoint want;
  };
  const Case cases[] = {
      {"room right of the window", {700, 500}, left, {}, {1000, 0}},
      {"room left of it", {700, 500}, right, {}, {200, 0}},
      {"too tall beside it: moved up onto the screen", {700, 1040}, left, {}, {1000, 0}},
      {"no room beside: over a dock", {280, 400}, whole, {}, {1640, 0}},
      {"wider than a dock: as little of the canvas as can be", {700, 500}, whole, {}, {1220, 0}},
      {"the painter's place, as good as any", {280, 400}, whole, QPoint(0, 300), {0, 300}},
      {"the painter's place over the canvas loses", {280, 400}, whole, QPoint(800, 300), {1640, 0}},
      {"the painter's place off the screen comes on",
       {700, 500},
       left,
       QPoint(1700, 900),
       {1220, 540}},
      {"larger than the screen: its top left", {2000, 1200}, left, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    const QPoint got = CanvasFrameBesideHost(c.frame, c.host, screen, c.kept);
    EXPECT_EQ(got, c.want) << c.name;
    // Only a frame no larger than the screen can lie wholly on it, so the 2000 x 1200 case skips
    // this check.
    if (c.frame.width() <= screen.width() && c.frame.height() <= screen.height()) {
      EXPECT_TRUE(screen.contains(QRect(got, c.frame))) << c.name << ": partly off the screen";
    }
  }
}

}  // namespace

}  // namespace tavik
