/*
 * Tests for reading pictures and saving them atomically. They cover round trips through several
 * formats, refusal of files that are not pictures and of headers claiming too many pixels, and
 * write failures injected through FileOps. They also check that permissions and symlinks survive a
 * save, and that a PNG is written beside a file whose format cannot keep the image. Each fixture
 * test works in its own QTemporaryDir, so names from Path never collide between tests.
 */
#include "host/file/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <cerrno>

#include "host/file/picture_test_files.h"

namespace tavik {

using namespace picture_test;

namespace {

class PictureFileTest : public ::testing::Test {
 protected:
  // Joins a bare name onto the temporary folder, which is deleted along with the fixture.
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

  QTemporaryDir folder;
};

// A picture with every channel varying, alpha included (some pixels fully
// transparent, whose colours must survive too).
QImage VariedPicture(bool withAlpha) {
  // Every channel stays within 0..255: red reaches 6 * 36 = 216, green 4 * 60 = 240, and alpha (6
  // + 4) * 25 = 250. Pixel (0, 0) gets alpha 0, the fully transparent case.
  QImage image(7, 5, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y,
                     qRgba(x * 36, y * 60, (x * 7 + y * 13) % 256, withAlpha ? (x + y) * 25 : 255));
  return image;
}

// Walks a's size only, so b must be at least as large; callers assert equal sizes first.
int LargestChannelDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        largest = std::max(largest, std::abs(d));
    }
  return largest;
}

struct FormatCase {
  const char* format;
  bool withAlpha;
  int tolerance;  // JPEG is lossy and halves the colour resolution
};

class PictureRoundTrip : public PictureFileTest,
                         public ::testing::WithParamInterface<FormatCase> {};

// A returned path equal to the requested one means no PNG fallback was taken for these four
// formats.
TEST_P(PictureRoundTrip, KeepsPixelsAlphaAndFormat) {
  const FormatCase& c = GetParam();
  const QImage original = VariedPicture(c.withAlpha);
  const std::string file = Path((std::string("picture.") + c.format).c_str());
  EXPECT_EQ(SavePictureAtomically(original, file, c.format), file);

  const Picture read = ReadPicture(file);
  EXPECT_EQ(read.format, c.format);
  ASSERT_EQ(read.image.size(), original.size());
  // The decoder may return another format, so it is widened to ARGB32. The RGB32 originals convert
  // with alpha 255 on both sides.
  EXPECT_LE(LargestChannelDifference(read.image.convertToFormat(QImage::Format_ARGB32), original),
            c.tolerance);
}

// The generator names each instance by its format, e.g. Formats/PictureRoundTrip.jpeg.
INSTANTIATE_TEST_SUITE_P(Formats, PictureRoundTrip,
                         ::testing::Values(FormatCase{"png", true, 0}, FormatCase{"bmp", false, 0},
                                           FormatCase{"ppm", false, 0},
                                           FormatCase{"jpeg", false, 40}),
                         [](const auto& info) { return std::string(info.param.format); });

// Each case must throw a RunError whose number matches and whose text names the path.
TEST_F(PictureFileTest, RefusesWhatIsNotAPictureFile) {
  ASSERT_EQ(::mkfifo(Path("fifo.png").c_str(), 0600), 0);  // would block an ordinary open
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.png"));
  WriteBytes(Path("text.png"), "not a picture");
  WriteBytes(Path("empty.png"), "");
  // A text chunk claiming a gigabyte in a 64-byte file: libpng would ask for
  // all of it (seconds and a gigabyte of memory) before failing.
  WriteBytes(
      Path("chunk_past_end.png"),
      QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAgAAAAGCAIAAABxZ0isQAAAEnRFWHRDb21tAGEg"
                             "iVBOR00KGgoAAAANBggDcA=="));

  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"missing.png", errors::FileNotFound}, {"fifo.png", errors::BadFile},
      {"folder.png", errors::BadFile},       {"text.png", errors::InvalidPicture},
      {"empty.png", errors::InvalidPicture}, {"chunk_past_end.png", errors::InvalidPicture}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadPicture(Path(c.name));
      ADD_FAILURE() << "read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), c.number) << e.Text();
      EXPECT_NE(e.Text().find(Path(c.name)), std::string::npos) << e.Text();
    }
  }
}

// 32768 * 4096 = 134217728 pixels is the limit. Each side may also be at most 32768, and a zero or
// negative side is refused.
TEST(PictureBudget, HoldsAtItsEdges) {
  EXPECT_TRUE(PictureSizeAllowed(1, 1));
  EXPECT_TRUE(PictureSizeAllowed(32768, 4096));  // exactly 128 Mi pixels
  EXPECT_FALSE(PictureSizeAllowed(32768, 4097));
  EXPECT_TRUE(PictureSizeAllowed(32768, 1));
  EXPECT_FALSE(PictureSizeAllowed(32769, 1));
  EXPECT_FALSE(PictureSizeAllowed(1, 32769));
  EXPECT_FALSE(PictureSizeAllowed(0, 10));
  EXPECT_FALSE(PictureSizeAllowed(10, -1));
}

// The headers claim sizes whose pixels were never written: a reader that
// decodes before checking would fail with another error, or allocate.
TEST_F(PictureFileTest, RefusesAPictureOverTheBudgetFromItsHeader) {
  // Each case breaks a different rule: 100000 exceeds the side limit, 40000 x 10 is only 400000
  // pixels but too wide, and 20000 x 20000 has legal sides but 400000000 pixels.
  const struct {
    uint32_t width, height;
  } cases[] = {{100000, 100000}, {40000, 10}, {20000, 20000}};
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    SCOPED_TRACE(size);
    WriteBytes(Path("huge.png"), PngClaiming(c.width, c.height));
    try {
      LoadPicture(Path("huge.png"));
      ADD_FAILURE() << "read";
    } catch (const RunError& e) {
      // The message must give the claimed size as "W x H" and the limit, so the refusal comes from
      // the header check, not the decoder.
      EXPECT_EQ(e.Number(), errors::OutOfMemory);
      EXPECT_NE(e.Text().find(size), std::string::npos) << e.Text();
      EXPECT_NE(e.Text().find(std::to_string(kMaxPicturePixels)), std::string::npos) << e.Text();
    }
  }
}

TEST_F(PictureFileTest, LetsASizeWithinTheBudgetThroughToTheDecoder) {
  // 32768 x 1 passes the budget, so the failure that follows must come from decoding the missing
  // pixel data.
  WriteBytes(Path("wide.png"), PngClaiming(32768, 1));  // its pixel data is missing
  try {
    LoadPicture(Path("wide.png"));
    ADD_FAILURE() << "read";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::InvalidPicture) << e.Text();
  }
}

// Fails after `allowed` bytes went through, as a full disk does.
FileOps FullAfter(size_t allowed) {
  // With allowed 20 and a first write of 100 bytes, 20 are written and counted. Every later call
  // fails with ENOSPC, so the saver sees a short write followed by a full disk.
  FileOps ops;
  ops.write = [allowed, written = size_t{0}](int fd, const void* data, size_t size) mutable {
    if (written >= allowed) {
      errno = ENOSPC;
      return ssize_t{-1};
    }
    const ssize_t part = ::write(fd, data, std::min(size, allowed - written));
    if (part > 0) written += static_cast<size_t>(part);
    return part;
  };
  return ops;
}

// Ignores the requested size and writes one byte per call, so the saver has to loop until every
// byte is out.
ssize_t WriteOneByte(int fd, const void* data, size_t) { return ::write(fd, data, 1); }
// Returning 0 reports neither progress nor an error; the test expects it to end as DiskFull.
ssize_t WriteNothing(int, const void*, size_t) { return 0; }
int FailingFsync(int) {
  errno = EIO;
  return -1;
}

TEST_F(PictureFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string file = Path("picture.png");
  // The first save uses the default ops and gives the bytes that every failed save must leave in
  // place.
  SavePictureAtomically(VariedPicture(true), file, "png");
  const QByteArray old = ReadBytes(file);

  const struct {
    const char* name;
    FileOps ops;
    int number;
  } cases[] = {{"disk full midway", FullAfter(20), errors::DiskFull},
               {"disk takes nothing", {WriteNothing, ::fsync}, errors::DiskFull},
               {"flush fails", {::write, FailingFsync}, errors::DeviceIOError}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // A different 50 x 50 image, so a partial replacement would show up as changed bytes.
      SavePictureAtomically(QImage(50, 50, QImage::Format_RGB32), file, "png", c.ops);
      ADD_FAILURE() << "written";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), c.number) << e.Text();
      EXPECT_NE(e.Text().find(file), std::string::npos) << e.Text();
    }
    // After each failure the old file is byte-for-byte intact and no temporary file remains beside
    // it.
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"picture.png"});
  }
}

TEST_F(PictureFileTest, ShortWritesStillWriteEveryByte) {
  const std::string file = Path("picture.png");
  SavePictureAtomically(VariedPicture(true), file, "png", {WriteOneByte, ::fsync});
  // PNG is lossless, so the picture written one byte at a time must equal the generated one
  // exactly.
  EXPECT_EQ(LoadPicture(file).convertToFormat(QImage::Format_ARGB32), VariedPicture(true));
}

TEST_F(PictureFileTest, WritingIntoAMissingFolderIsAClearError) {
  const std::string file = Path("no such folder/picture.png");
  try {
    SavePictureAtomically(VariedPicture(false), file, "png");
    ADD_FAILURE() << "written";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::PathNotFound) << e.Text();
    EXPECT_NE(e.Text().find(file), std::string::npos) << e.Text();
  }
  // A failed save into a missing folder creates nothing in the parent folder either.
  EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

TEST_F(PictureFileTest, RewritingKeepsTheFilesPermissionsAndLinks) {
  const std::string file = Path("picture.png"), link = Path("link.png");
  SavePictureAtomically(VariedPicture(false), file, "png");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("picture.png", link.c_str()), 0);

  // Saving through the symlink must replace the target's content, not the link itself.
  SavePictureAtomically(QImage(3, 3, QImage::Format_RGB32), link, "png");

  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(LoadPicture(file).size(), QSize(3, 3));
}

TEST_F(PictureFileTest, AFormatThatCannotKeepTheImageIsWrittenAsAPngBeside) {
  const QImage colors = VariedPicture(false);
  QImage greys = colors.convertToFormat(QImage::Format_Grayscale8);
  const struct {
    const char* name;
    const char* format;
    QImage image;
    const char* written;
  } cases[] = {{"photo.gif", "gif", colors, "photo.tavik.png"},
               {"photo", "", colors, "photo.tavik.png"},
               {"scan.pgm", "pgm", colors, "scan.tavik.png"},
               {"scan.pgm", "pgm", greys, "scan.pgm"},
               {"icon.ico", "ico", colors.scaled(300, 300), "icon.tavik.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.format);
    // The old file's content must survive whenever the image goes to the fallback path.
    WriteBytes(Path(c.name), "the old file");
    ::testing::internal::CaptureStderr();
    const std::string written = SavePictureAtomically(c.image, Path(c.name), c.format);
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(written, Path(c.written));
    // The written format may differ from the input, so both sides are compared as RGB32.
    EXPECT_EQ(LoadPicture(written).convertToFormat(QImage::Format_RGB32),
              c.image.convertToFormat(QImage::Format_RGB32));
    if (written != Path(c.name)) {
      EXPECT_EQ(ReadBytes(Path(c.name)), "the old file");
      EXPECT_NE(said.find(written), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // Removing the written file keeps each case independent; for the grey PGM this is the named
    // file itself, which the next case rewrites anyway.
    QFile::remove(QString::fromStdString(written));
  }
}

// GIF can be read even though saving it falls back to PNG.
TEST_F(PictureFileTest, ReadsAGifThoughItCannotWriteOne) {
  WriteBytes(Path("red.gif"), RedPixelGif());
  const Picture read = ReadPicture(Path("red.gif"));
  EXPECT_EQ(read.format, "gif");
  EXPECT_EQ(read.image.pixel(0, 0), qRgb(255, 0, 0));
}

// Only the last suffix of the file name is replaced; a dot in a folder name is not a suffix, and a
// name with no suffix just gets .tavik.png appended.
TEST(PictureFallbackPath, ReplacesOnlyTheLastSuffix) {
  EXPECT_EQ(FallbackPngPath("dir/photo.gif"), "dir/photo.tavik.png");
  EXPECT_EQ(FallbackPngPath("a.b/photo"), "a.b/photo.tavik.png");
  EXPECT_EQ(FallbackPngPath("photo.old.gif"), "photo.old.tavik.png");
}

}  // namespace

}  // namespace tavik
