/*
 * Checks how Draw_Pattern tiles a wallpaper picture over a window, and how Draw_Control_Pattern
 * tiles it over a child box so that the box continues the window's pattern. A recording
 * PaintPicture collects each tile position drawn, and Grid and Steps build the expected positions.
 * TraceOf renders positions in the trace format that PaintPictureWith writes. One test also paints
 * real images and compares pixels.
 */
#include "theme/draw_pattern.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tavik {

namespace {

using Tiles = std::vector<std::pair<int32_t, int32_t>>;

// A 64 x 64 wallpaper whose every pixel differs, so that a tile drawn out of
// place shows.
WallpaperImage Wallpaper(int w = 64, int h = 64) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x * 7 + y * 3) % 256));
  WallpaperImage Image1;
  Image1.SetPicture(image);
  return Image1;
}

PaintPicture Record(Tiles& tiles) {
  // Captures tiles by reference, so the vector must outlive the returned callback.
  return [&tiles](int32_t x, int32_t y) { tiles.emplace_back(x, y); };
}

// The tiles of every row of ys crossed with every column of xs, rows first.
Tiles Grid(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys) {
  Tiles tiles;
  for (int32_t y : ys)
    for (int32_t x : xs) tiles.emplace_back(x, y);
  return tiles;
}

std::vector<int32_t> Steps(int32_t from, int32_t step, int32_t to) {
  std::vector<int32_t> values;
  // Both ends are included: Steps(0, 64, 448) gives 0 through 448, eight values.
  for (int32_t v = from; v <= to; v += step) values.push_back(v);
  return values;
}

std::string TraceOf(const char* name, const Tiles& tiles) {
  std::string text;
  for (const auto& [x, y] : tiles)
    text += "PaintPicture " + std::string(name) + " " + std::to_string(x) + " " +
            std::to_string(y) + "\n";
  return text;
}

// The palette, 141 x 490, and Picker on it at (50, 296), 81 x 81, under a
// 64 x 64 wallpaper: each tile drawn and traced.
TEST(WallpaperPattern, PaletteAndPickerTilesAsTraced) {
  const WallpaperImage Image1 = Wallpaper();
  QImage palette(141, 490, QImage::Format_RGB32), picker(81, 81, QImage::Format_RGB32);
  palette.fill(Qt::black);
  picker.fill(Qt::black);
  std::ostringstream trace;
  {
    // The painters end with this block, so painting is finished before the images are read below.
    QPainter onPalette(&palette), onPicker(&picker);
    Draw_Pattern({141, 490, 0, 0, true}, Image1,
                 PaintPictureWith(onPalette, Image1, "Form2", &trace));
    Draw_Control_Pattern({81, 81, 50, 296, true}, Image1,
                         PaintPictureWith(onPicker, Image1, "Picker", &trace));
  }
  const Tiles paletteTiles = Grid({0, 64, 128}, Steps(0, 64, 448));
  // The box's tiles start at minus its position and step by 64 while within 81. That gives columns
  // -50, 14 and 78, and rows -296 through 24; the next row, 88, lies past the box.
  const Tiles pickerTiles = Grid({-50, 14, 78}, Steps(-296, 64, 24));
  ASSERT_EQ(paletteTiles.size(), 24u) << "3 columns, 8 rows";
  ASSERT_EQ(pickerTiles.size(), 18u) << "3 columns, 6 rows";
  EXPECT_EQ(trace.str(), TraceOf("Form2", paletteTiles) + TraceOf("Picker", pickerTiles));

  // The box continues the window's pattern: it shows exactly what the window
  // shows under it, its edges included.
  const QImage under = palette.copy(50, 296, 81, 81);
  for (int i = 0; i < 81; ++i)
    for (const QPoint p : {QPoint(i, 0), QPoint(i, 80), QPoint(0, i), QPoint(80, i)})
      ASSERT_EQ(picker.pixel(p), under.pixel(p)) << "box edge at " << p.x() << ", " << p.y();
  EXPECT_EQ(picker, under);
  // Pixel (140, 489) falls in the tile drawn at (128, 448), at (12, 41) of the picture.
  EXPECT_EQ(palette.pixel(140, 489), Image1.Picture().pixel(140 - 128, 489 - 448))
      << "the last column and row are drawn, clipped";
}

// Rows and columns run from 0 in steps of the tile while within the bound,
// the bound included.
TEST(WallpaperPattern, TilesRunUpToTheBoundIncluded) {
  const struct {
    const char* what;
    QSize tile;
    PatternTarget target;
    Tiles expected;
  } cases[] = {
      {"a target of exactly one tile", {64, 64}, {64, 64, 0, 0, true}, Grid({0, 64}, {0, 64})},
      {"a target one pixel short", {64, 64}, {63, 63, 0, 0, true}, Grid({0}, {0})},
      {"a target of 0 x 0", {64, 64}, {0, 0, 0, 0, true}, Grid({0}, {0})},
      {"a tile wider than high", {50, 20}, {100, 45, 0, 0, true}, Grid({0, 50, 100}, {0, 20, 40})},
      {"a picture larger than the target", {300, 300}, {141, 490, 0, 0, true}, Grid({0}, {0, 300})},
  };
  // A tile is drawn at each multiple of the tile size up to and including the target's size. So a
  // 0 x 0 target still gets the tile at (0, 0), and a target exactly one tile wide gets a second
  // column at 64.
  for (const auto& c : cases) {
    Tiles tiles;
    Draw_Pattern(c.target, Wallpaper(c.tile.width(), c.tile.height()), Record(tiles));
    EXPECT_EQ(tiles, c.expected) << c.what;
  }
}

TEST(WallpaperPattern, ABoxTilesFromTheWindowsOrigin) {
  const struct {
    const char* what;
    PatternTarget box;
    Tiles expected;
  } cases[] = {
      {"a box at the origin", {81, 81, 0, 0, true}, Grid({0, 64}, {0, 64})},
      {"a box on a tile corner", {64, 64, 64, 128, true}, Grid({-64, 0, 64}, {-128, -64, 0, 64})},
      {"a box at the right of a column", {10, 10, 60, 0, true}, Grid({-60, 4}, {0})},
  };
  // Tiling starts at (-Left, -Top). The box at (64, 128) gets x -64, 0 and 64 and y -128 through
  // 64; the 10-wide box at (60, 0) gets -60 and 4.
  for (const auto& c : cases) {
    Tiles tiles;
    Draw_Control_Pattern(c.box, Wallpaper(), Record(tiles));
    EXPECT_EQ(tiles, c.expected) << c.what;
  }
}

TEST(WallpaperPattern, NothingIsDrawnWhenHiddenOrWithoutAPicture) {
  WallpaperImage none;
  WallpaperImage empty;
  empty.SetPicture(QImage(0, 64, QImage::Format_RGB32));
  const struct {
    const char* what;
    WallpaperImage picture;
    PatternTarget target;
  } cases[] = {
      {"a hidden target", Wallpaper(), {141, 490, 50, 296, false}},
      {"no picture", none, {141, 490, 50, 296, true}},
      {"a picture of size 0", empty, {141, 490, 50, 296, true}},
  };
  for (const auto& c : cases) {
    Tiles tiles;
    Draw_Pattern(c.target, c.picture, Record(tiles));
    Draw_Control_Pattern(c.target, c.picture, Record(tiles));
    EXPECT_TRUE(tiles.empty()) << c.what;
  }
}

TEST(WallpaperPattern, AFailingTileEndsTheTilingSilently) {
  Tiles tiles;
  const PaintPicture failsAtTheThird = [&tiles](int32_t x, int32_t y) {
    tiles.emplace_back(x, y);
    if (tiles.size() == 3) throw std::runtime_error("cannot draw");
  };
  // The throw on the third tile is swallowed and no later tile is tried, so only the first three
  // tiles of row 0 are recorded.
  EXPECT_NO_THROW(Draw_Pattern({141, 490, 0, 0, true}, Wallpaper(), failsAtTheThird));
  EXPECT_EQ(tiles, Grid({0, 64, 128}, {0}));
}

// The target as a widget shows it: its size, its place in its parent, and
// whether it is visible.
TEST(WallpaperPattern, AWidgetIsReadAsATarget) {
  QWidget window;
  window.resize(141, 490);
  QWidget box(&window);
  box.setGeometry(50, 296, 81, 81);
  const auto fields = [](const PatternTarget& t) {
    return std::vector<int>{t.ScaleWidth, t.ScaleHeight, t.Left, t.Top, t.Visible};
  };
  // Visible follows the widget's visibility, which is false until the top window is shown and
  // false again after hide.
  EXPECT_EQ(fields(PatternTarget::Of(box)), (std::vector<int>{81, 81, 50, 296, false}))
      << "not shown yet";
  window.show();
  EXPECT_EQ(fields(PatternTarget::Of(box)), (std::vector<int>{81, 81, 50, 296, true}));
  EXPECT_EQ(fields(PatternTarget::Of(window)).at(4), 1);
  box.hide();
  EXPECT_FALSE(PatternTarget::Of(box).Visible);
}

}  // namespace

}  // namespace tavik
