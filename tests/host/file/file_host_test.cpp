/*
 * Checks FileHost, which holds its image either in memory, in a bound picture file or in a fresh
 * file it names itself. Getters read the bound file again at each call, so changes made by others
 * show at once. A send follows the order in Send: undo, then three staged planes, then
 * qrv_Refresh, which writes the file and keeps a backup. Wrong sizes, unreadable files and failed
 * writes throw RunError with a number and leave the file's bytes as they were. A GIF is left alone
 * and the image moves to a PNG beside it.
 */
#include "host/file/file_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <sstream>

#include "host/file/picture_file.h"
#include "host/file/picture_test_files.h"
#include "host/image_planes.h"
#include "host/paper_grain.h"

namespace tavik {

using namespace picture_test;

namespace {

// A 4 x 3 picture with distinct colours and, when asked, alpha.
QImage SmallPicture(int shade, bool withAlpha = false) {
  // Red is shade + x, green is shade + 10 * y and blue is 200 - shade. With alpha, each pixel's
  // alpha is 60 * y + x, so pixel (1, 2) has 121.
  QImage image(4, 3, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      image.setPixel(x, y,
                     qRgba(shade + x, shade + 10 * y, 200 - shade, withAlpha ? 60 * y + x : 255));
  return image;
}

// A plane of one value, used to stage sends whose result is easy to check.
Plane Filled(int32_t w, int32_t h, uint8_t value) { return Plane(w, h, value); }

// Nothing reaches the file on staging alone; only qrv_Refresh writes the three staged planes, as
// the refusal tests below show.
void Send(HostApp& host, const Plane& r, const Plane& g, const Plane& b) {
  host.Qrv_SaveUndo();
  host.Qrv_SetRbuffer(r);
  host.Qrv_SetGbuffer(g);
  host.Qrv_SetBbuffer(b);
  host.qrv_Refresh();
}

// The conversion to ARGB32 lets qAlpha read the stored alpha whatever format the file decoded to.
QImage Argb(const std::string& path) {
  return LoadPicture(path).convertToFormat(QImage::Format_ARGB32);
}

// Each test gets an empty temporary folder and a host that has not yet been bound, holding the 640
// x 480 white image in memory.
class FileHostTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }
  // The returned path is the one the tests hand to BindToFile and compare against.
  std::string SavePicture(const char* name, const QImage& image, const char* format = "png") {
    return SavePictureAtomically(image, Path(name), format);
  }

  QTemporaryDir folder;
  FileHost host;
};

TEST_F(FileHostTest, ReadsTheFileAsItIsOnDiskAtEachCall) {
  const std::string file = SavePicture("photo.png", SmallPicture(10));
  host.BindToFile(file);
  EXPECT_EQ(host.Qrv_BufferWidth(), 4);
  EXPECT_EQ(host.Qrv_BufferHeight(), 3);
  EXPECT_EQ(host.Qrv_GetRBuffer().bytes, ChannelPlane(SmallPicture(10), Channel::Red).bytes);
  EXPECT_EQ(host.Qrv_GetGBuffer().bytes, ChannelPlane(SmallPicture(10), Channel::Green).bytes);
  EXPECT_EQ(host.Qrv_GetBBuffer().bytes, ChannelPlane(SmallPicture(10), Channel::Blue).bytes);

  // Another program rewrites it in place, same size, then at another size.
  ASSERT_TRUE(SmallPicture(90).save(QString::fromStdString(file), "png"));
  // After the rewrite with shade 90, blue must be 200 - 90 = 110 everywhere, which shows the host
  // kept no copy of the first read.
  EXPECT_EQ(host.Qrv_GetBBuffer().bytes, ChannelPlane(SmallPicture(90), Channel::Blue).bytes);
  // A rewrite at another size changes the reported size to 9 x 2 with no new bind.
  ASSERT_TRUE(QImage(9, 2, QImage::Format_RGB32).save(QString::fromStdString(file), "png"));
  EXPECT_EQ(host.Qrv_BufferWidth(), 9);
  EXPECT_EQ(host.Qrv_BufferHeight(), 2);
}

// Three formats: a PNG with alpha, a BMP and a JPEG.
TEST_F(FileHostTest, SendingWritesThePlanesKeepingAlphaFormatAndABackup) {
  const struct {
    const char* name;
    const char* format;
    bool withAlpha;
    const char* backup;
  } cases[] = {{"photo.png", "png", true, "photo.backup.png"},
               {"photo.bmp", "bmp", false, "photo.backup.bmp"},
               {"photo.jpg", "jpeg", false, "photo.backup.jpg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage before = SmallPicture(10, c.withAlpha);
    const std::string file = SavePicture(c.name, before, c.format);
    // The bytes are taken before the bind, so the backup can be checked against the file as it was
    // before the send.
    const QByteArray oldBytes = ReadBytes(file);
    host.BindToFile(file);

    Send(host, Filled(4, 3, 200), Filled(4, 3, 100), Filled(4, 3, 0));

    const QImage after = Argb(file);
    // The file keeps its own format after the write, even though its name is the only hint.
    EXPECT_EQ(QImageReader(QString::fromStdString(file)).format(), c.format);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        const QRgb p = after.pixel(x, y);
        // The tolerance of 3 allows for JPEG's lossy coding.
        EXPECT_NEAR(qRed(p), 200, 3);
        EXPECT_NEAR(qGreen(p), 100, 3);
        EXPECT_NEAR(qBlue(p), 0, 3);
        EXPECT_EQ(qAlpha(p), 255);  // every pixel was painted: it shows as on the screen
      }
    // The backup's name is the stem plus ".backup" plus the extension, and it holds the pre-send
    // bytes exactly.
    EXPECT_EQ(ReadBytes(Path(c.backup)), oldBytes);
  }
}

// The run hands the host its voice, before or after the host binds to a
// file: the notes go there and nowhere else.
TEST_F(FileHostTest, NotesGoToTheVoiceTheRunGivesWhenEverItIsGiven) {
  // The voice is set once before the bind and once after it; both orders must give the same
  // result.
  for (const bool givenFirst : {true, false}) {
    SCOPED_TRACE(givenFirst ? "given before the bind" : "given after the bind");
    WriteBytes(Path("red.gif"), RedPixelGif());
    std::ostringstream said;
    LineSink voice(said);
    FileHost fresh;
    if (givenFirst) fresh.SetMessages(voice);
    fresh.BindToFile(Path("red.gif"));
    if (!givenFirst) fresh.SetMessages(voice);
    ::testing::internal::CaptureStderr();
    Send(fresh, Filled(1, 1, 0), Filled(1, 1, 255), Filled(1, 1, 0));
    // Empty stderr shows that, once a voice is set, the note goes only there.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(said.str(), "Tavik: " + Path("red.gif") + " is left as it was (" +
                              "this program cannot write GIF files); the image is saved as " +
                              Path("red.tavik.png") + "\n");
    // Removing the PNG lets the second pass start from the same folder as the first.
    QFile::remove(QString::fromStdString(Path("red.tavik.png")));
  }
}

// With no voice set, the note goes to stderr and must name the new PNG.
TEST_F(FileHostTest, AGifIsLeftAloneAndTheImageMovesToAPngBesideIt) {
  WriteBytes(Path("red.gif"), RedPixelGif());
  host.BindToFile(Path("red.gif"));
  ::testing::internal::CaptureStderr();
  Send(host, Filled(1, 1, 0), Filled(1, 1, 255), Filled(1, 1, 0));
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(ReadBytes(Path("red.gif")), RedPixelGif());
  // From this send on, the host is bound to the PNG and no longer to the GIF.
  EXPECT_EQ(host.ImagePath(), Path("red.tavik.png"));
  EXPECT_NE(said.find(Path("red.tavik.png")), std::string::npos) << said;
  // The new path is reported once; a second take returns the empty string.
  EXPECT_EQ(host.TakePaintingKeptElsewhere(), Path("red.tavik.png"));
  EXPECT_EQ(host.TakePaintingKeptElsewhere(), "") << "told once";
  EXPECT_EQ(host.Qrv_GetGBuffer().bytes, std::vector<uint8_t>{255});
}

TEST_F(FileHostTest, PlanesOfTheWrongSizeAreRefusedAndTheFileStays) {
  const std::string file = SavePicture("photo.png", SmallPicture(10));
  const QByteArray oldBytes = ReadBytes(file);
  host.BindToFile(file);
  Plane broken(4, 3);
  broken.bytes.resize(5);
  // The planes are 3 x 4 (width and height swapped), 5 x 3, and a 4 x 3 plane holding 5 bytes
  // rather than 12. Each is refused at staging with InvalidCall, and the message names the call.
  for (const Plane& plane : {Filled(3, 4, 0), Filled(5, 3, 0), broken}) {
    try {
      host.Qrv_SetRbuffer(plane);
      ADD_FAILURE() << "staged a " << plane.width << " x " << plane.height << " plane";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::InvalidCall);
      EXPECT_NE(e.Text().find("Qrv_SetRbuffer"), std::string::npos) << e.Text();
    }
  }
  // The refresh writes nothing, because no plane was ever staged.
  host.qrv_Refresh();
  EXPECT_EQ(ReadBytes(file), oldBytes);
}

// The plane fits when it is staged, but the file becomes 6 x 6 before the refresh. The refresh
// throws, and the other program's bytes stay.
TEST_F(FileHostTest, PlanesThatNoLongerFitAtRefreshAreRefused) {
  const std::string file = SavePicture("photo.png", SmallPicture(10));
  host.BindToFile(file);
  host.Qrv_SetRbuffer(Filled(4, 3, 0));
  SavePicture("photo.png", QImage(6, 6, QImage::Format_RGB32));  // another program resized it
  const QByteArray resized = ReadBytes(file);
  EXPECT_THROW(host.qrv_Refresh(), RunError);
  EXPECT_EQ(ReadBytes(file), resized);
}

TEST_F(FileHostTest, AFullDiskAtRefreshLeavesTheFileWhole) {
  const std::string file = SavePicture("photo.png", SmallPicture(10));
  const QByteArray oldBytes = ReadBytes(file);
  FileOps full;
  // Each write fails with ENOSPC, which the host must report as DiskFull.
  full.write = [](int, const void*, size_t) {
    errno = ENOSPC;
    return ssize_t{-1};
  };
  host.BindToFile(file, full);
  host.Qrv_SetRbuffer(Filled(4, 3, 0));
  try {
    host.qrv_Refresh();
    ADD_FAILURE() << "written";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::DiskFull) << e.Text();
  }
  EXPECT_EQ(ReadBytes(file), oldBytes);
  // No temporary or backup file is left behind, only the original picture.
  EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
}

TEST_F(FileHostTest, BindingToWhatCannotBeReadIsRefusedAndKeepsTheOldImage) {
  // The three refused sources are a missing file, a FIFO and text under a PNG name.
  ASSERT_EQ(::mkfifo(Path("fifo.png").c_str(), 0600), 0);
  WriteBytes(Path("text.png"), "text");
  // A 2 x 2 image, unlike the default 640 x 480, shows that the old image survives each refusal.
  host.NewImage(2, 2);
  for (const char* name : {"missing.png", "fifo.png", "text.png"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(host.BindToFile(Path(name)), RunError);
    EXPECT_EQ(host.Qrv_BufferWidth(), 2);
    EXPECT_EQ(host.ImagePath(), "");
  }
}

TEST_F(FileHostTest, ANewFileGetsAFreshNameAndAWhiteImage) {
  const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
  const std::string first = host.BindToNewFile(folder.path().toStdString(), 8, 6, when);
  // The name comes from the given time as tavik-YYYYMMDD-HHMMSS.png, and the image is white: 8 * 6
  // = 48 bytes of 255 per plane.
  EXPECT_EQ(first, Path("tavik-20240309-140507.png"));
  EXPECT_EQ(host.Qrv_BufferWidth(), 8);
  EXPECT_EQ(host.Qrv_GetGBuffer().bytes, std::vector<uint8_t>(48, 255));

  FileHost second;
  // A second host with the same time gets the suffix -2 rather than overwriting the first file.
  // Both files hold the same white image.
  EXPECT_EQ(second.BindToNewFile(folder.path().toStdString(), 8, 6, when),
            Path("tavik-20240309-140507-2.png"));
  EXPECT_EQ(ReadBytes(first), ReadBytes(Path("tavik-20240309-140507-2.png")));

  // CreateNewFile uses the current time, so only the name's pattern is checked; its image is 800 x
  // 600.
  const auto made = FileHost::CreateNewFile(folder.path().toStdString());
  EXPECT_TRUE(QRegularExpression(R"(tavik-\d{8}-\d{6}(-\d+)?\.png$)")
                  .match(QString::fromStdString(made->ImagePath()))
                  .hasMatch());
  EXPECT_EQ(made->Qrv_BufferWidth(), 800);
  EXPECT_EQ(made->Qrv_BufferHeight(), 600);

  EXPECT_THROW(host.BindToNewFile(Path("no such folder"), 8, 6, when), RunError);
}

TEST_F(FileHostTest, AnImageInMemoryTakesWhatIsSent) {
  // The three extra arguments are the fill values for red, green and blue.
  host.NewImage(3, 2, 10, 20, 30);
  EXPECT_EQ(host.Qrv_GetGBuffer().bytes, std::vector<uint8_t>(6, 20));
  Send(host, Filled(3, 2, 1), Filled(3, 2, 2), Filled(3, 2, 3));
  EXPECT_EQ(host.Qrv_GetRBuffer().bytes, std::vector<uint8_t>(6, 1));
  EXPECT_EQ(host.Qrv_GetBBuffer().bytes, std::vector<uint8_t>(6, 3));
  EXPECT_THROW(host.Qrv_SetGbuffer(Filled(2, 3, 0)), RunError);
  // A zero width is refused, and so is a 40000 x 40000 image.
  EXPECT_THROW(host.NewImage(0, 5), RunError);
  EXPECT_THROW(host.NewImage(40000, 40000), RunError);
}

TEST_F(FileHostTest, TheDefaultImageIsWhite640By480InMemory) {
  EXPECT_EQ(host.Qrv_BufferWidth(), 640);
  EXPECT_EQ(host.Qrv_BufferHeight(), 480);
  EXPECT_EQ(host.Qrv_GetRBuffer().bytes, std::vector<uint8_t>(640 * 480, 255));
  EXPECT_EQ(host.ImagePath(), "");
}

// After a resize the top-left part that fits is kept and the rest is white.
TEST_F(FileHostTest, ResizingKeepsWhatFitsInMemoryAndOnDisk) {
  // The file on disk has alpha; the in-memory host gets the same red plane with green and blue set
  // to 0.
  const std::string file = SavePicture("photo.png", SmallPicture(10, true));
  FileHost onDisk;
  onDisk.BindToFile(file);
  host.NewImage(4, 3);
  Send(host, ChannelPlane(SmallPicture(10), Channel::Red), Filled(4, 3, 0), Filled(4, 3, 0));
  for (FileHost* h : {&host, &onDisk}) {
    SCOPED_TRACE(h->ImagePath());
    // The width shrinks from 4 to 2 and the height grows from 3 to 5. Pixel (1, 2) lies inside
    // both sizes and keeps its red; pixel (1, 3) is in a new row and is white.
    h->Resize(2, 5);
    ASSERT_EQ(h->Qrv_BufferWidth(), 2);
    ASSERT_EQ(h->Qrv_BufferHeight(), 5);
    const Plane red = h->Qrv_GetRBuffer();
    EXPECT_EQ(red.At(1, 2), qRed(SmallPicture(10).pixel(1, 2)));
    EXPECT_EQ(red.At(1, 3), 255);
  }
  // On disk, a kept pixel keeps its alpha, and a new pixel is opaque.
  EXPECT_EQ(qAlpha(Argb(file).pixel(1, 2)), qAlpha(SmallPicture(10, true).pixel(1, 2)));
  EXPECT_EQ(qAlpha(Argb(file).pixel(1, 4)), 255);
}

TEST_F(FileHostTest, PaperIsTheBuiltInGrainAFilesGreysOrNone) {
  // The default paper is a 256 x 256 grain made with kDefaultPaperSeed.
  EXPECT_EQ(host.Qrv_GetPaperWidth(), 256);
  EXPECT_EQ(host.qrv_GetPaperHeight(), 256);
  EXPECT_EQ(host.Qrv_GetPaper().bytes, MakePaperGrain(256, 256, kDefaultPaperSeed).bytes);

  // The arguments are width, height and seed, matched by MakePaperGrain with the same three
  // values.
  host.SetPaperGrain(30, 20, 5);
  EXPECT_EQ(host.Qrv_GetPaperWidth(), 30);
  EXPECT_EQ(host.Qrv_GetPaper().bytes, MakePaperGrain(30, 20, 5).bytes);

  QImage greys(3, 2, QImage::Format_RGB32);
  greys.fill(qRgb(80, 80, 80));
  const std::string file = SavePicture("paper.png", greys);
  host.SetPaperFile(file);
  EXPECT_EQ(host.Qrv_GetPaperWidth(), 3);
  EXPECT_EQ(host.qrv_GetPaperHeight(), 2);
  EXPECT_EQ(host.Qrv_GetPaper().bytes, std::vector<uint8_t>(6, 80));
  greys.fill(qRgb(7, 7, 7));  // changed on disk: Get paper sees it
  SavePicture("paper.png", greys);
  EXPECT_EQ(host.Qrv_GetPaper().bytes, std::vector<uint8_t>(6, 7));

  // With no paper, the size is 0 x 0 and the bytes are empty.
  host.SetNoPaper();
  EXPECT_EQ(host.Qrv_GetPaperWidth(), 0);
  EXPECT_EQ(host.qrv_GetPaperHeight(), 0);
  EXPECT_TRUE(host.Qrv_GetPaper().bytes.empty());

  // The missing file is not refused when it is set; the error comes at the first getter that reads
  // it.
  host.SetPaperFile(Path("missing.png"));
  EXPECT_THROW(host.Qrv_GetPaperWidth(), RunError);
}

TEST_F(FileHostTest, TempDirAndWallpaperAreGivenBackExactly) {
  EXPECT_EQ(host.Qrv_GetTempDir(), QDir::tempPath().toStdString());
  EXPECT_EQ(host.Qrv_WallpaperFilename(), "");
  // Leading and trailing spaces and backslashes must come back untouched, with no trimming or path
  // clean-up.
  host.SetTempDir(" C:\\Program Files\\quorvane\\  ");
  host.SetWallpaper("/no/such/wallpaper.bmp");
  EXPECT_EQ(host.Qrv_GetTempDir(), " C:\\Program Files\\quorvane\\  ");
  EXPECT_EQ(host.Qrv_WallpaperFilename(), "/no/such/wallpaper.bmp");
}

TEST_F(FileHostTest, TheWindowHandedOverIsShown) {
  struct CountingForm : FormObject {
    int shown = 0;
    void ShowForm() override { ++shown; }
  } form;
  int16_t mode = 0;
  // Handing over the form shows it exactly once.
  host.Qrv_SendFormObject(form, mode);
  EXPECT_EQ(form.shown, 1);
}

}  // namespace

}  // namespace tavik
