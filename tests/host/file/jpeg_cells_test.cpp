// A JPEG written back from the cells whose prints changed: the same bytes
// as the merge into its decoded pixels writes, wherever the paint lies and
// however the file is coded; and a second send of one run re-encodes only
// what changed since the first.
#include <gtest/gtest.h>

#include <QRect>
#include <QTemporaryDir>
#include <vector>

#include "host/file/file_host.h"
#include "host/file/jpeg_blocks.h"
#include "host/file/jpeg_test_files.h"
#include "host/file/picture_file.h"
#include "host/file/picture_test_files.h"
#include "host/file/plane_cells.h"
#include "host/image_planes.h"

namespace tavik {

using namespace picture_test;
using namespace jpeg_test;

namespace {

constexpr int kWidth = 75, kHeight = 53;  // partial MCUs and partial cells at both far edges

QImage Texture() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y * 3 + 7) & 0xFF, 255 - x * 3));
  return image;
}

JpegRecipe Coding(int h, int v, bool progressive = false, bool arithmetic = false) {
  JpegRecipe recipe;
  recipe.hSampling = h;
  recipe.vSampling = v;
  recipe.progressive = progressive;
  recipe.arithmetic = arithmetic;
  return recipe;
}

void Paint(std::array<Plane, 3>& planes, const std::vector<QRect>& rects) {
  for (const QRect& rect : rects)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        planes[0].At(x, y) = 250;
        planes[1].At(x, y) = static_cast<uint8_t>(x * 5);
        planes[2].At(x, y) = 10;
      }
}

TEST(JpegCells, WriteTheBytesTheMergeIntoDecodedPixelsWrites) {
  const struct {
    const char* name;
    JpegRecipe coding;
    std::vector<QRect> painted;
  } cases[] = {
      {"4:2:0, a stroke across MCU borders", Coding(2, 2), {QRect(10, 13, 30, 6)}},
      {"4:2:0, the last partial MCU row and column", Coding(2, 2), {QRect(70, 49, 5, 4)}},
      {"4:2:0, one pixel at the far corner", Coding(2, 2), {QRect(74, 52, 1, 1)}},
      {"4:2:0, a diagonal in many bands",
       Coding(2, 2),
       {QRect(0, 0, 6, 6), QRect(16, 16, 6, 6), QRect(33, 33, 6, 6), QRect(66, 47, 6, 6)}},
      {"4:2:0, two spots on one row of MCUs",
       Coding(2, 2),
       {QRect(1, 1, 2, 2), QRect(60, 3, 2, 2)}},
      {"4:4:4, across cell borders", Coding(1, 1), {QRect(5, 5, 8, 9)}},
      {"4:4:4, the last partial MCU column", Coding(1, 1), {QRect(72, 0, 3, 53)}},
      {"4:2:2 arithmetic", Coding(2, 1, false, true), {QRect(20, 7, 17, 3)}},
      {"4:2:0 progressive", Coding(2, 2, true), {QRect(31, 15, 2, 2), QRect(0, 48, 75, 5)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray original = MakeJpeg(Texture(), c.coding);
    const QImage before = DecodePicture(original, "photo.jpg").image;
    const std::array<Plane, 3> read = SplitColors(before);
    std::array<Plane, 3> painted = read;
    Paint(painted, c.painted);
    const QImage after = ImageFromPlanes(painted[0], painted[1], painted[2], nullptr);

    std::string why;
    const std::optional<QByteArray> merged = RewriteChangedBlocks(original, before, after, why);
    ASSERT_TRUE(merged) << why;
    const PlanePrint was[] = {PrintOf(read[0]), PrintOf(read[1]), PrintOf(read[2])};
    const PlanePrint is[] = {PrintOf(painted[0]), PrintOf(painted[1]), PrintOf(painted[2])};
    const CellMap cells = ChangedCells({&is[0], &is[1], &is[2]}, {&was[0], &was[1], &was[2]});
    const std::optional<QByteArray> fromCells =
        RewriteChangedCells(original, {&painted[0], &painted[1], &painted[2]}, cells, why);
    ASSERT_TRUE(fromCells) << why;
    EXPECT_NE(*fromCells, original);
    EXPECT_EQ(*fromCells, *merged);
  }
}

// Grey and four-colour JPEGs are not written from cells: the merge into
// their decoded pixels keeps their colour space.
TEST(JpegCells, OnlyThreeColourJpegsAreWrittenFromCells) {
  JpegRecipe grey;
  grey.grey = true;
  const QByteArray files[] = {MakeJpeg(Texture(), grey),
                              MakeCmykJpeg(kWidth, kHeight, JCS_CMYK, 1, 1)};
  for (const QByteArray& file : files) {
    std::array<Plane, 3> planes = SplitColors(DecodePicture(file, "photo.jpg").image);
    CellMap cells;
    cells.across = (kWidth + 7) / 8;
    cells.down = (kHeight + 7) / 8;
    cells.changed.assign(static_cast<size_t>(cells.across) * cells.down, 1);
    std::string why;
    EXPECT_FALSE(RewriteChangedCells(file, {&planes[0], &planes[1], &planes[2]}, cells, why));
    EXPECT_FALSE(why.empty());
  }
}

// Each cell of 8 x 8 pixels, the cut ones at the far edges included, is
// marked changed by a change of any one of its pixels in any plane, and no
// other cell is.
TEST(PlaneCells, OnePixelMarksItsOwnCellAlone) {
  const struct {
    int x, y, plane;
  } cases[] = {{0, 0, 0}, {7, 7, 1}, {8, 7, 2}, {18, 10, 0}, {16, 8, 1}, {17, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " in plane " << c.plane);
    std::array<Plane, 3> planes{Plane(19, 11, 9), Plane(19, 11, 9), Plane(19, 11, 9)};
    const PlanePrint was[] = {PrintOf(planes[0]), PrintOf(planes[1]), PrintOf(planes[2])};
    planes[c.plane].At(c.x, c.y) = 10;
    const PlanePrint is[] = {PrintOf(planes[0]), PrintOf(planes[1]), PrintOf(planes[2])};
    const CellMap cells = ChangedCells({&is[0], &is[1], &is[2]}, {&was[0], &was[1], &was[2]});
    ASSERT_EQ(cells.across, 3);
    ASSERT_EQ(cells.down, 2);
    for (int cy = 0; cy < 2; ++cy)
      for (int cx = 0; cx < 3; ++cx)
        EXPECT_EQ(cells.changed[static_cast<size_t>(cy * 3 + cx)] != 0,
                  cx == c.x / 8 && cy == c.y / 8)
            << "cell " << cx << "," << cy;
  }
}

// Two sends in one run: the second re-encodes the MCUs of its own stroke
// alone; those the first painted, and their neighbours, keep the blocks
// the first wrote.
TEST(JpegCells, ASecondSendReencodesOnlyItsOwnStroke) {
  QTemporaryDir folder;
  const std::string file = folder.filePath("photo.jpg").toStdString();
  WriteBytes(file, MakeJpeg(Texture(), Coding(2, 2)));
  FileHost host;
  host.BindToFile(file);
  std::array<Plane, 3> planes{host.Qrv_GetRBuffer(), host.Qrv_GetGBuffer(), host.Qrv_GetBBuffer()};
  const auto send = [&] {
    host.Qrv_SetRbuffer(planes[0]);
    host.Qrv_SetGbuffer(planes[1]);
    host.Qrv_SetBbuffer(planes[2]);
    host.qrv_Refresh();
  };
  Paint(planes, {QRect(2, 2, 20, 3)});
  send();
  const QByteArray first = ReadBytes(file);
  const QRect second(50, 36, 3, 3);
  Paint(planes, {second});
  send();
  const Coefficients was = ReadCoefficients(first), is = ReadCoefficients(ReadBytes(file));
  ASSERT_EQ(is.blocks.size(), was.blocks.size());
  int changed = 0;
  for (size_t i = 0; i < was.blocks.size(); ++i) {
    const auto [h, v] = was.sampling[static_cast<size_t>(was.blocks[i].component)];
    const QRect mcu((was.blocks[i].column / h) * was.mcuWidth,
                    (was.blocks[i].row / v) * was.mcuHeight, was.mcuWidth, was.mcuHeight);
    if (mcu.intersects(second)) changed += is.blocks[i].values != was.blocks[i].values;
    else EXPECT_EQ(is.blocks[i].values, was.blocks[i].values);
  }
  EXPECT_GT(changed, 0);
}

}  // namespace

}  // namespace tavik
