#include "window/start_size.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "palette/form2_layout.h"
#include "palette/palette_place.h"
#include "window/canvas_run.h"

namespace tavik {

namespace {

TEST(StartSize, ThePictureSizeUnlessTheScreenIsSmaller) {
  struct Case {
    int32_t w, h;
    QSize room;
    StartSize want;
  };
  const Case cases[] = {
      {640, 480, {1900, 1000}, {640, 480, true}},
      {1900, 1000, {1900, 1000}, {1900, 1000, true}},  // exactly the room
      {4000, 3000, {1900, 1000}, {1900, 1000, false}},
      {1901, 10, {1900, 1000}, {1900, 10, false}},  // one dimension too large
      {10, 3000, {1900, 1000}, {10, 1000, false}},
  };
  for (const Case& c : cases) {
    const StartSize got = StartClientSize(c.w, c.h, c.room);
    EXPECT_EQ(got.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_EQ(got.height, c.want.height) << c.w << "x" << c.h;
    EXPECT_EQ(got.wholePictureAt100, c.want.wholePictureAt100) << c.w << "x" << c.h;
  }
  EXPECT_EQ(ClientRoom(QRect(0, 0, 1920, 1080), QMargins(10, 40, 10, 10), 20), QSize(1900, 1010));
}

// On the offscreen screen a picture larger than it opens fitted into a
// window within the screen, beside room for the palette, the whole picture
// in view and its zoom in the caption; a small one opens at 100%.
TEST(StartSize, ALargePictureOpensFittedIntoTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  CanvasRun large(screen.width() * 3, screen.height() * 2);
  EXPECT_LE(large.form.frameGeometry().width(), screen.width());
  EXPECT_LE(large.form.ClientHeight(), screen.height());
  const ViewState& view = large.run.view;
  EXPECT_LT(view.Zoom, 0.5f);
  EXPECT_GE(view.PanX, 0);
  EXPECT_GE(view.PanY, 0);
  EXPECT_LE(view.PanX + large.run.planes.ImageWidth * view.Zoom, large.form.ClientWidth() + 1);
  EXPECT_LE(view.PanY + large.run.planes.ImageHeight * view.Zoom, large.form.ClientHeight() + 1);
  EXPECT_LE(large.form.frameGeometry().width() + kForm2Width, screen.width());
  EXPECT_EQ(large.form.Caption(), ZoomCaption(WindowCaptionFor("untitled"), view.Zoom));

  CanvasRun small(60, 40);
  EXPECT_EQ(small.run.view.Zoom, 1.0f);
  EXPECT_EQ(small.form.ClientWidth(), 60);
  EXPECT_EQ(small.form.ClientHeight(), 40);
}

// With no kept place the pair stands centred, tops level, so that a small
// canvas does not leave the tall palette hanging off the screen's bottom.
TEST(StartSize, TheCanvasStartsWithRoomForThePaletteBesideIt) {
  const QRect screen(0, 30, 1600, 870);
  const QSize palette(150, 530);
  struct Case {
    QSize canvas;
    QPoint want;
  };
  const Case cases[] = {
      {{84, 123},
       {(1600 - 84 - 8 - 150) / 2, 30 + (870 - 530) / 2}},     // small: palette sets the height
      {{800, 700}, {(1600 - 958) / 2, 30 + (870 - 700) / 2}},  // tall canvas
      {{1700, 1000}, {0, 30}},                                 // larger than the screen
  };
  for (const Case& c : cases) {
    const QPoint got = CanvasStart(c.canvas, palette, 8, screen);
    EXPECT_EQ(got, c.want) << c.canvas.width();
    const QPoint palettePlace = PaletteBeside(QRect(got, c.canvas), palette, screen);
    if (c.canvas.height() < screen.height()) {
      EXPECT_TRUE(screen.contains(QRect(palettePlace, palette))) << c.canvas.width();
    }
  }
}

// A canvas kept from an earlier run, or grown by 1:1, comes back wholly on
// the screen: the client no larger than the room, the frame moved in.
TEST(StartSize, ACanvasIsBroughtWhollyOntoTheScreen) {
  const QMargins frame(10, 40, 10, 10);
  const int32_t menu = 25;
  struct Case {
    const char* what;
    QRect screen, canvas, want;
  };
  const Case cases[] = {
      {"on the screen: as it was", {0, 0, 1920, 1080}, {100, 80, 800, 600}, {100, 80, 800, 600}},
      {"closed low and right",
       {0, 0, 1920, 1080},
       {1400, 720, 800, 600},
       {1920 - 10 - 800, 1080 - 10 - 25 - 600, 800, 600}},
      {"above and left of the screen",
       {0, 30, 1600, 870},
       {-300, -50, 400, 300},
       {10, 30 + 40, 400, 300}},
      {"larger than the screen (1:1 on a 3000 x 2200 picture)",
       {0, 0, 1600, 900},
       {0, 0, 3000, 2200},
       {10, 40, 1600 - 20, 900 - 50 - 25}},
      {"on a second screen",
       {1920, 0, 1280, 1024},
       {3100, 900, 640, 480},
       {1920 + 1280 - 10 - 640, 1024 - 10 - 25 - 480, 640, 480}},
  };
  for (const Case& c : cases) {
    const QRect got = CanvasOnScreen(c.canvas, frame, menu, c.screen);
    EXPECT_EQ(got, c.want) << c.what;
    const QRect framed =
        got.adjusted(-frame.left(), -frame.top(), frame.right(), menu + frame.bottom());
    EXPECT_TRUE(c.screen.contains(framed)) << c.what;
  }
}

}  // namespace

}  // namespace tavik
