// A picture with alpha through the file host, start to close: paint is laid
// over its transparent pixels, nothing of their hidden colour shows, the
// pixels the painting left keep colour and alpha exactly, and undo, Clear,
// Get image and the colour pick keep to the alpha.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "script/script_text.h"

namespace tavik {

namespace {

// Left half transparent hiding white, right half red-brown at half alpha.
QImage HalfTransparentPicture() {
  QImage image(40, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      image.setPixel(x, y, x < 20 ? qRgba(255, 255, 255, 0) : qRgba(120, 60, 30, 128));
  return image;
}

class TransparentPicture : public ::testing::Test {
 protected:
  TransparentPicture() : path(dir.filePath("layer.png").toStdString()) {
    EXPECT_TRUE(HalfTransparentPicture().save(QString::fromStdString(path)));
  }
  ScriptResult Run(const std::string& body) {
    return RunText("host image " + path + "\nstart\n" + body);
  }

  QTemporaryDir dir;
  std::string path;
};

// A Size 8 blue stroke along row 10, over both halves.
constexpr const char* kBlueStroke =
    "slider HProp4 255\nslider HProp1 8\ndown 2 10\nmove 10 10\nmove 18 10\nmove 26 10\nup 34 10\n";

TEST_F(TransparentPicture, AStrokeIsLaidOverAndUntouchedPixelsStayExactly) {
  const ScriptResult r = Run(std::string(kBlueStroke) + "close\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.hostLog.find("Qrv_GetABuffer"), std::string::npos) << r.hostLog;
  EXPECT_NE(r.hostLog.find("Qrv_SetAbuffer"), std::string::npos) << r.hostLog;
  const QImage before = HalfTransparentPicture();
  const QImage after = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.pixel(10, 10), qRgba(0, 0, 255, 255)) << "the core: the paint, opaque";
  int edge = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) {
      const QRgb p = after.pixel(x, y);
      if (qAlpha(p) == 0) {
        EXPECT_EQ(p, before.pixel(x, y)) << "untouched, hidden colour and all: " << x << "," << y;
        continue;
      }
      EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)), qRgb(0, 0, 255)) << x << "," << y;
      edge += qAlpha(p) < 255;
    }
  EXPECT_GT(edge, 10) << "the soft edge: the paint at partial alpha";
  // Over the half-transparent half the paint covers and the alpha only rises.
  EXPECT_EQ(after.pixel(30, 10), qRgba(0, 0, 255, 255));
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x) {
      EXPECT_GE(qAlpha(after.pixel(x, y)), 128) << x << "," << y;
      if (y < 2 || y > 18) {
        EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
    }
}

TEST_F(TransparentPicture, UndoRedoClearAndGetImageCarryTheAlpha) {
  const ScriptResult r =
      Run(std::string(kBlueStroke) + "expect Alpha:10:10 255\n"
                                     "expect PreviewAlpha:10:10 255\n"
                                     "click zk_button1\n"  // undo
                                     "expect Alpha:10:10 0\n"
                                     "expect Pixel:10:10 255 255 255\n"
                                     "keydown 89 2\n"  // Ctrl+Y: redo
                                     "expect Alpha:10:10 255\n"
                                     "click zk_button2\n"  // Clear: white, wholly transparent
                                     "expect Alpha:30:20 0\n"
                                     "expect Pixel:30:20 255 255 255\n"
                                     "click zk_button1\n"
                                     "expect Alpha:30:20 128\n"
                                     "expect Pixel:30:20 120 60 30\n"
                                     "click zk_button3\n"  // Get image: the file as it is
                                     "expect Alpha:10:10 0\n"
                                     "click zk_button1\n"
                                     "expect Alpha:30:20 128\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// The pick takes a pixel's own colour where it shows one, and nothing where
// it is wholly transparent (its colour is hidden).
TEST_F(TransparentPicture, TheColorPickSkipsTransparentPixels) {
  const ScriptResult r = Run("slider HProp2 10\nslider HProp3 20\nslider HProp4 30\n"
                             "keydown 188\ndown 5 5\nup 5 5\n"
                             "expect ColorR 10\nexpect ColorG 20\nexpect ColorB 30\n"
                             "down 30 5\nup 30 5\n"
                             "expect ColorR 120\nexpect ColorG 60\nexpect ColorB 30\n");
  EXPECT_EQ(r.status, 0) << r.err << r.out;
}

}  // namespace

}  // namespace tavik
