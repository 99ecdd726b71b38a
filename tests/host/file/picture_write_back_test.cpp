// What a write-back puts on disk: only what the painting changed, in the
// picture's own depth and colour model, with the file as first found kept
// once as a backup; pictures it must not write are left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

#include "host/file/file_host.h"
#include "host/file/picture_file.h"
#include "host/file/picture_test_files.h"
#include "host/image_planes.h"

namespace tavik {

using namespace picture_test;

namespace {

class WriteBackTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }
  // Sends the host's own planes with pixel (0, 0) set to r, g, b.
  void SendWithFirstPixel(uint8_t r, uint8_t g, uint8_t b) {
    Plane red = host.Qrv_GetRBuffer(), green = host.Qrv_GetGBuffer(), blue = host.Qrv_GetBBuffer();
    red.At(0, 0) = r;
    green.At(0, 0) = g;
    blue.At(0, 0) = b;
    host.Qrv_SaveUndo();
    host.Qrv_SetRbuffer(red);
    host.Qrv_SetGbuffer(green);
    host.Qrv_SetBbuffer(blue);
    host.qrv_Refresh();
  }

  QTemporaryDir folder;
  FileHost host;
};

QImage Ramp(QImage::Format format) {
  QImage image(4, 3, format);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      image.setPixelColor(x, y,
                          QColor::fromRgba64(x * 4097 + 3, y * 9001 + 5, 60001 - x * 7,
                                             format == QImage::Format_RGBA64 ? 1000 * x : 65535));
  return image;
}

// Untouched pixels keep their exact 16-bit values and alpha; the painted
// one is value x 257 and opaque; grey stays grey while the paint is grey.
TEST_F(WriteBackTest, DepthGreyAndAlphaOfUntouchedPixelsAreKept) {
  const struct {
    const char* name;
    QImage::Format format;
    uint8_t r, g, b;
    QImage::Format written;
  } cases[] = {
      {"rgb16.png", QImage::Format_RGBX64, 10, 20, 30, QImage::Format_RGBX64},
      {"rgba16.png", QImage::Format_RGBA64, 10, 20, 30, QImage::Format_RGBA64},
      {"grey16.png", QImage::Format_Grayscale16, 40, 40, 40, QImage::Format_Grayscale16},
      {"grey16-coloured.png", QImage::Format_Grayscale16, 40, 0, 0, QImage::Format_RGBX64},
      {"grey8.png", QImage::Format_Grayscale8, 40, 40, 40, QImage::Format_Grayscale8},
      {"rgba8.png", QImage::Format_ARGB32, 10, 20, 30, QImage::Format_ARGB32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage before = Ramp(c.format);
    ASSERT_TRUE(before.save(QString::fromStdString(Path(c.name))));
    host.BindToFile(Path(c.name));
    SendWithFirstPixel(c.r, c.g, c.b);

    const QImage after = LoadPicture(Path(c.name));
    EXPECT_EQ(after.format(), c.written);
    const QImage wide = after.convertToFormat(QImage::Format_RGBA64);
    const QImage wanted = before.convertToFormat(QImage::Format_RGBA64);
    EXPECT_EQ(wide.pixelColor(0, 0).rgba64(),
              QRgba64::fromRgba64(c.r * 257, c.g * 257, c.b * 257, 65535));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        if (x || y) {
          EXPECT_EQ(wide.pixelColor(x, y).rgba64(), wanted.pixelColor(x, y).rgba64())
              << x << "," << y;
        }
  }
}

TEST_F(WriteBackTest, AGreyJpegStaysGrey) {
  QImage grey(16, 16, QImage::Format_Grayscale8);
  grey.fill(100);
  ASSERT_TRUE(grey.save(QString::fromStdString(Path("scan.jpg")), "jpeg", 50));
  host.BindToFile(Path("scan.jpg"));
  SendWithFirstPixel(0, 0, 0);
  const QImage after = LoadPicture(Path("scan.jpg"));
  EXPECT_EQ(after.format(), QImage::Format_Grayscale8);
  EXPECT_NEAR(qGray(after.pixel(8, 8)), 100, 2);
}

TEST_F(WriteBackTest, TheBackupIsTheFileAsFirstFoundMadeOnceBeforeTheFirstWrite) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  const QByteArray original = ReadBytes(Path("photo.png"));
  host.BindToFile(Path("photo.png"));
  SendWithFirstPixel(1, 2, 3);  // the first write makes the backup
  EXPECT_EQ(ReadBytes(Path("photo.backup.png")), original);
  SendWithFirstPixel(9, 9, 9);  // later writes leave it as it is
  SendWithFirstPixel(7, 7, 7);
  EXPECT_EQ(ReadBytes(Path("photo.backup.png")), original);
  EXPECT_EQ(LoadPicture(Path("photo.png")).pixel(0, 0), qRgb(7, 7, 7));
}

TEST_F(WriteBackTest, PlanesAsLastReadOrWrittenLeaveTheFileUntouched) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  host.BindToFile(Path("photo.png"));
  const Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
  // Another program rewrites it; planes as they were read change nothing.
  QImage other = Ramp(QImage::Format_RGB32);
  other.fill(Qt::blue);
  ASSERT_TRUE(other.save(QString::fromStdString(Path("photo.png"))));
  const QByteArray theirs = ReadBytes(Path("photo.png"));
  host.Qrv_SetRbuffer(r);
  host.Qrv_SetGbuffer(g);
  host.Qrv_SetBbuffer(b);
  host.qrv_Refresh();
  EXPECT_EQ(ReadBytes(Path("photo.png")), theirs);
  EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
}

// The picture just written is kept for the next send; a rewrite by another
// program in between (here: to 16 bits, one pixel half transparent) is what
// a send told to overwrite it merges into, their file kept as a backup.
TEST_F(WriteBackTest, ASendToldToOverwriteAnotherProgramsVersionMergesIntoTheirs) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  host.BindToFile(Path("photo.png"));
  Plane red = host.Qrv_GetRBuffer(), green = host.Qrv_GetGBuffer(), blue = host.Qrv_GetBBuffer();
  red.At(0, 0) = green.At(0, 0) = blue.At(0, 0) = 7;
  host.Qrv_SetRbuffer(red);
  host.Qrv_SetGbuffer(green);
  host.Qrv_SetBbuffer(blue);
  host.qrv_Refresh();
  QImage theirs = LoadPicture(Path("photo.png")).convertToFormat(QImage::Format_RGBA64);
  QColor half = theirs.pixelColor(3, 2);
  half.setAlpha(128);
  theirs.setPixelColor(3, 2, half);
  ASSERT_TRUE(theirs.save(QString::fromStdString(Path("photo.png"))));
  const QByteArray theirBytes = ReadBytes(Path("photo.png"));
  red.At(0, 0) = green.At(0, 0) = blue.At(0, 0) = 9;
  host.Qrv_SetRbuffer(red);
  host.Qrv_SetGbuffer(green);
  host.Qrv_SetBbuffer(blue);
  EXPECT_NE(host.ChangedByOthers(), "");
  host.DecideOtherVersion(OtherVersion::Overwrite);
  host.qrv_Refresh();
  const QImage written = LoadPicture(Path("photo.png"));
  EXPECT_EQ(written.depth(), 64);
  EXPECT_EQ(written.pixelColor(3, 2).alpha(), 128);
  EXPECT_EQ(written.pixel(0, 0), qRgb(9, 9, 9));
  EXPECT_EQ(ReadBytes(Path("photo.backup-2.png")), theirBytes);
}

TEST_F(WriteBackTest, AReadOnlyPictureIsNotReplaced) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  ASSERT_EQ(::chmod(Path("photo.png").c_str(), 0444), 0);
  const QByteArray before = ReadBytes(Path("photo.png"));
  host.BindToFile(Path("photo.png"));
  try {
    SendWithFirstPixel(1, 2, 3);
    ADD_FAILURE() << "written";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::PermissionDenied) << e.Text();
    EXPECT_NE(e.Text().find("read-only"), std::string::npos) << e.Text();
  }
  EXPECT_EQ(ReadBytes(Path("photo.png")), before);
}

TEST_F(WriteBackTest, AFolderThatRefusesNewFilesFailsTheWriteAndKeepsTheFile) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  const QByteArray before = ReadBytes(Path("photo.png"));
  FileOps refusing;
  refusing.create = [](const char*, int, mode_t) {
    errno = EACCES;
    return -1;
  };
  host.BindToFile(Path("photo.png"), refusing);
  EXPECT_THROW(SendWithFirstPixel(1, 2, 3), RunError);
  EXPECT_EQ(ReadBytes(Path("photo.png")), before);
  EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
}

TEST_F(WriteBackTest, ATruncatedJpegIsRefused) {
  QImage photo(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) photo.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  ASSERT_TRUE(photo.save(QString::fromStdString(Path("whole.jpg")), "jpeg", 90));
  const QByteArray whole = ReadBytes(Path("whole.jpg"));
  WriteBytes(Path("cut.jpg"), whole.left(whole.size() / 2));
  try {
    host.BindToFile(Path("cut.jpg"));
    ADD_FAILURE() << "taken in";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::InvalidPicture) << e.Text();
    EXPECT_NE(e.Text().find("damaged"), std::string::npos) << e.Text();
  }
  EXPECT_EQ(ReadBytes(Path("cut.jpg")), whole.left(whole.size() / 2));
}

TEST_F(WriteBackTest, StaleTemporariesOfDeadProcessesAreRemovedAtBinding) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string stale = ".photo.png.tavik-tmp-" + std::to_string(dead) + "-7";
  const std::string live = ".photo.png.tavik-tmp-" + std::to_string(::getpid()) + "-7";
  WriteBytes(Path(stale.c_str()), "half");
  WriteBytes(Path(live.c_str()), "being written");
  host.BindToFile(Path("photo.png"));
  EXPECT_EQ(FilesIn(folder.path()), (QStringList{QString::fromStdString(live), "photo.png"}));
}

// A picture with other names (hard links) is written in place: every name
// shows the painting, the file keeps its inode, and the version found is
// kept as a backup copy.
TEST_F(WriteBackTest, AHardLinkedPictureIsWrittenInPlaceAndBackedUpByCopying) {
  ASSERT_TRUE(Ramp(QImage::Format_RGB32).save(QString::fromStdString(Path("photo.png"))));
  ASSERT_EQ(::link(Path("photo.png").c_str(), Path("other.png").c_str()), 0);
  const QByteArray original = ReadBytes(Path("photo.png"));
  struct stat was {};
  ASSERT_EQ(::stat(Path("photo.png").c_str(), &was), 0);
  host.BindToFile(Path("photo.png"));
  SendWithFirstPixel(1, 2, 3);
  SendWithFirstPixel(4, 5, 6);
  EXPECT_EQ(LoadPicture(Path("other.png")).pixel(0, 0), qRgb(4, 5, 6));
  EXPECT_EQ(ReadBytes(Path("other.png")), ReadBytes(Path("photo.png")));
  struct stat is {};
  ASSERT_EQ(::stat(Path("photo.png").c_str(), &is), 0);
  EXPECT_EQ(is.st_ino, was.st_ino);
  EXPECT_EQ(is.st_nlink, 2u);
  EXPECT_EQ(ReadBytes(Path("photo.backup.png")), original);
  EXPECT_EQ(FilesIn(folder.path()), (QStringList{"other.png", "photo.backup.png", "photo.png"}));
}

// A disk that fills up midway through an in-place write: the old content is
// put back, and the failure is said.
TEST_F(WriteBackTest, AnInPlaceWriteThatFailsMidwayPutsTheOldContentBack) {
  QImage noise(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, x ^ y));
  ASSERT_TRUE(noise.save(QString::fromStdString(Path("photo.png"))));
  ASSERT_EQ(::link(Path("photo.png").c_str(), Path("other.png").c_str()), 0);
  const QByteArray before = ReadBytes(Path("photo.png"));
  struct stat picture {};
  ASSERT_EQ(::stat(Path("photo.png").c_str(), &picture), 0);
  FileOps filling;  // the backup is written; the picture fills up after 100 bytes
  filling.write = [inode = picture.st_ino](int fd, const void* data, size_t size) -> ssize_t {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_ino == inode && ::lseek(fd, 0, SEEK_CUR) >= 100) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, std::min<size_t>(size, 100));
  };
  host.BindToFile(Path("photo.png"), filling);
  try {
    SendWithFirstPixel(1, 2, 3);
    ADD_FAILURE() << "written";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::DiskFull) << e.Text();
    EXPECT_NE(e.Text().find("unchanged"), std::string::npos) << e.Text();
  }
  EXPECT_EQ(ReadBytes(Path("other.png")), before);
}

// A 32-bit BMP of the plain kind (BI_RGB) keeps its depth, its headers and
// every pixel's fourth byte, which many programs read as alpha.
TEST_F(WriteBackTest, A32BitBmpKeepsItsFourthBytes) {
  const int width = 3, height = 2;
  QByteArray bmp("BM");
  const auto put32 = [&bmp](uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bmp.append(static_cast<char>(v >> shift));
  };
  const auto put16 = [&bmp](uint16_t v) {
    bmp.append(static_cast<char>(v & 0xFF));
    bmp.append(static_cast<char>(v >> 8));
  };
  put32(14 + 40 + width * height * 4);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(width);
  put32(height);  // rows from the bottom up
  put16(1);
  put16(32);
  put32(0);  // BI_RGB
  put32(width * height * 4);
  put32(3780);
  put32(3780);
  put32(0);
  put32(0);
  for (int i = 0; i < width * height; ++i) {
    bmp.append(static_cast<char>(10 * i));
    bmp.append(static_cast<char>(20 + i));
    bmp.append(static_cast<char>(200 - i));
    bmp.append(static_cast<char>(i == 0 ? 0 : 40 * i));  // the fourth byte
  }
  WriteBytes(Path("icon.bmp"), bmp);
  host.BindToFile(Path("icon.bmp"));
  SendWithFirstPixel(1, 2, 3);
  const QByteArray written = ReadBytes(Path("icon.bmp"));
  ASSERT_EQ(written.size(), bmp.size());
  EXPECT_EQ(written.left(54), bmp.left(54)) << "the headers: 32 bits, BI_RGB";
  const int first = width * (height - 1);  // where pixel (0, 0) is stored
  for (int i = 0; i < width * height; ++i) {
    const qsizetype at = 54 + 4 * i;
    EXPECT_EQ(written[at + 3], bmp[at + 3]) << "fourth byte of pixel " << i;
    if (i == first) {
      EXPECT_EQ(written.mid(at, 3), QByteArray("\x03\x02\x01", 3));
    } else {
      EXPECT_EQ(written.mid(at, 3), bmp.mid(at, 3)) << "pixel " << i;
    }
  }
}

}  // namespace

}  // namespace tavik
