/*
 * Tests LoadWallpaper, which asks a host for the wallpaper's file name and loads that picture into
 * a WallpaperImage. It returns an empty string on success and a non-empty reason on failure. The
 * fixture writes files into a temporary folder and names them through a FileHost. Every failure
 * case starts from a loaded picture, to show that a failure clears it. A HostRecorder wrapped
 * around the host makes the host's own call fail. The last test checks that a picture with width
 * or height 0 counts as none.
 */
#include "theme/wallpaper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "host/file/file_host.h"
#include "host/file/picture_test_files.h"
#include "host/host_recorder.h"

namespace tavik {

using namespace picture_test;

namespace {

// Each pixel differs by x and by y, so a shifted or transposed load fails the comparison. Values
// stay below 256 for sides up to 64.
QImage Tile(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, 200));
  return image;
}

class WallpaperLoadTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
  std::string Write(const char* name, const QByteArray& bytes) {
    WriteBytes(PathOf(name), bytes);
    return PathOf(name);
  }
  std::string WritePng(const char* name, const QImage& image) {
    EXPECT_TRUE(image.save(QString::fromStdString(PathOf(name)), "PNG"));
    return PathOf(name);
  }

  QTemporaryDir dir;
  FileHost host;
};

TEST_F(WallpaperLoadTest, ThePictureTheHostNamesIsLoaded) {
  const QImage tile = Tile(5, 3);
  host.SetWallpaper(WritePng("tile.png", tile));
  WallpaperImage Image1;
  EXPECT_EQ(LoadWallpaper(host, Image1), "");
  ASSERT_TRUE(Image1.HasPicture());
  EXPECT_EQ(Image1.Width(), 5);
  EXPECT_EQ(Image1.Height(), 3);
  // QImage equality also takes the format into account, so the loaded picture is converted to the
  // tile's format first.
  EXPECT_EQ(Image1.Picture().convertToFormat(QImage::Format_RGB32), tile);
}

// Any failure leaves no picture, also where one was loaded before, and says
// why to whoever asks; nothing escapes.
TEST_F(WallpaperLoadTest, AnyFailureLeavesNoPicture) {
  const std::string fifo = PathOf("pipe.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    // The names are made inside the loop, so each case's file is written only when that case runs.
    std::function<std::string()> name;  // the name the host gives, made on demand
  } cases[] = {
      {"an empty name", [] { return std::string(); }},
      {"a missing file", [this] { return PathOf("none.png"); }},
      {"a folder", [this] { return dir.path().toStdString(); }},
      {"a FIFO, which is never opened to wait on", [&fifo] { return std::string(fifo); }},
      {"a file that is no picture", [this] { return Write("text.png", "not a picture"); }},
      {"a picture of size 0", [this] { return Write("empty.png", PngClaiming(0, 64)); }},
      {"a picture over the budget",
       [this] { return Write("huge.png", PngClaiming(40000, 40000)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WallpaperImage Image1;
    // A picture is loaded before each case, so that the check sees the failure clear it.
    Image1.SetPicture(Tile(4, 4));
    host.SetWallpaper(c.name());
    EXPECT_NE(LoadWallpaper(host, Image1), "");
    EXPECT_FALSE(Image1.HasPicture());
    EXPECT_EQ(Image1.Width(), 0);
  }
}

TEST_F(WallpaperLoadTest, AFailingHostLeavesNoPicture) {
  host.SetWallpaper(WritePng("tile.png", Tile(4, 4)));
  HostRecorder failing(host);
  // The wrapped host names a valid picture, so the only failure comes from the host's call.
  failing.FailFrom("Qrv_WallpaperFilename");
  WallpaperImage Image1;
  EXPECT_NE(LoadWallpaper(failing, Image1), "");
  EXPECT_FALSE(Image1.HasPicture());
}

TEST(WallpaperImage, APictureOfWidthOrHeight0IsNone) {
  WallpaperImage Image1;
  for (const QSize size : {QSize(0, 8), QSize(8, 0), QSize(0, 0)}) {
    // Loading a real picture first means that only the zero-sized one can leave HasPicture false.
    Image1.SetPicture(Tile(2, 2));
    Image1.SetPicture(QImage(size, QImage::Format_RGB32));
    EXPECT_FALSE(Image1.HasPicture()) << size.width() << " x " << size.height();
  }
}

}  // namespace

}  // namespace tavik
