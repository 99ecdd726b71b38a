// A picture someone else saved while Tavik held it: noticed by its content
// whatever its size or format, never written over without a word, kept
// whole either way.
#include "host/file/image_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>

#include "host/file/file_host.h"
#include "host/file/picture_file.h"
#include "host/file/picture_test_files.h"

namespace tavik {

using namespace picture_test;

namespace {

QImage Shade(int value, int width = 8, int height = 6) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(value, value, value));
  return image;
}

// One run on a picture: the planes read once at the start, as the canvas
// holds them, then painted at pixel (0, 0) and staged for a send.
struct Session {
  explicit Session(const std::string& path) {
    host.BindToFile(path);
    r = host.Qrv_GetRBuffer();
    g = host.Qrv_GetGBuffer();
    b = host.Qrv_GetBBuffer();
  }
  void StagePainted(uint8_t value) {
    r.At(0, 0) = g.At(0, 0) = b.At(0, 0) = value;
    host.Qrv_SaveUndo();
    host.Qrv_SetRbuffer(r);
    host.Qrv_SetGbuffer(g);
    host.Qrv_SetBbuffer(b);
  }

  FileHost host;
  Plane r, g, b;
};

class OtherVersionTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }
  // A fresh folder's picture and a run on it.
  Session& Start() {
    for (const QString& name : FilesIn(folder.path())) QFile::remove(folder.filePath(name));
    EXPECT_TRUE(Shade(100).save(QString::fromStdString(Path("photo.png"))));
    session = std::make_unique<Session>(Path("photo.png"));
    return *session;
  }

  QTemporaryDir folder;
  std::unique_ptr<Session> session;
};

struct Rewrite {
  const char* name;
  std::function<QByteArray()> theirs;  // what the other program leaves in the file
};

const Rewrite kRewrites[] = {
    {"same size, other pixels",
     [] {
       QImage image = Shade(100);
       image.setPixel(7, 5, qRgb(1, 2, 3));
       QByteArray bytes;
       QBuffer buffer(&bytes);
       buffer.open(QIODevice::WriteOnly);
       image.save(&buffer, "png");
       return bytes;
     }},
    {"same pixels, other bytes (a text chunk)",
     [] {
       QImage image = Shade(100);
       image.setText("Comment", "edited elsewhere");
       QByteArray bytes;
       QBuffer buffer(&bytes);
       buffer.open(QIODevice::WriteOnly);
       image.save(&buffer, "png");
       return bytes;
     }},
    {"a TIFF header", [] { return QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(200, 'x'); }},
    {"garbage", [] { return QByteArray(300, '\x5a'); }},
};

// Without the user's word the send is refused and their file stays.
TEST_F(OtherVersionTest, AnUndecidedSendIsRefusedAndTheirVersionStays) {
  for (const Rewrite& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.name);
    Session& run = Start();
    const QByteArray theirs = rewrite.theirs();
    WriteBytes(Path("photo.png"), theirs);
    run.StagePainted(9);
    EXPECT_NE(run.host.ChangedByOthers(), "");
    try {
      run.host.qrv_Refresh();
      ADD_FAILURE() << "written";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::ChangedByOthers) << e.Text();
    }
    EXPECT_EQ(ReadBytes(Path("photo.png")), theirs);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
  }
}

TEST_F(OtherVersionTest, KeepingTheirsSavesThePaintingBesideItAsANewFile) {
  for (const Rewrite& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.name);
    Session& run = Start();
    const QByteArray theirs = rewrite.theirs();
    WriteBytes(Path("photo.png"), theirs);
    run.StagePainted(9);
    run.host.DecideOtherVersion(OtherVersion::KeepTheirs);
    run.host.qrv_Refresh();
    EXPECT_EQ(ReadBytes(Path("photo.png")), theirs);
    EXPECT_EQ(run.host.TakePaintingKeptElsewhere(), Path("photo.tavik.png"));
    const QImage mine = LoadPicture(Path("photo.tavik.png"));
    EXPECT_EQ(mine.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(mine.pixel(7, 5), qRgb(100, 100, 100));  // as this run knew it
    // The painting lives in the new file from now on.
    run.StagePainted(11);
    EXPECT_EQ(run.host.ChangedByOthers(), "");
    run.host.qrv_Refresh();
    EXPECT_EQ(LoadPicture(Path("photo.tavik.png")).pixel(0, 0), qRgb(11, 11, 11));
    EXPECT_EQ(ReadBytes(Path("photo.png")), theirs);
  }
}

TEST_F(OtherVersionTest, OverwritingKeepsTheirVersionAsABackup) {
  for (const Rewrite& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.name);
    Session& run = Start();
    const QByteArray original = ReadBytes(Path("photo.png"));
    const QByteArray theirs = rewrite.theirs();
    WriteBytes(Path("photo.png"), theirs);
    run.StagePainted(9);
    run.host.DecideOtherVersion(OtherVersion::Overwrite);
    run.host.qrv_Refresh();
    EXPECT_EQ(LoadPicture(Path("photo.png")).pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(ReadBytes(Path("photo.backup.png")), original);  // as the run found it
    EXPECT_EQ(ReadBytes(Path("photo.backup-2.png")), theirs);
  }
}

TEST_F(OtherVersionTest, CancellingWritesNothing) {
  Session& run = Start();
  WriteBytes(Path("photo.png"), kRewrites[0].theirs());
  run.StagePainted(9);
  run.host.DecideOtherVersion(OtherVersion::Cancel);
  run.host.qrv_Refresh();
  EXPECT_EQ(ReadBytes(Path("photo.png")), kRewrites[0].theirs());
  EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
}

// Two runs on one file: the one that sends last is asked, whichever it is.
TEST_F(OtherVersionTest, TwoRunsOnOneFileNeverOverwriteEachOtherSilently) {
  Session& first = Start();
  Session second(Path("photo.png"));
  first.StagePainted(9);
  EXPECT_EQ(first.host.ChangedByOthers(), "");
  first.host.qrv_Refresh();
  second.StagePainted(20);
  EXPECT_NE(second.host.ChangedByOthers(), "");
  EXPECT_THROW(second.host.qrv_Refresh(), RunError);
  EXPECT_EQ(LoadPicture(Path("photo.png")).pixel(0, 0), qRgb(9, 9, 9));
  first.StagePainted(10);
  EXPECT_EQ(first.host.ChangedByOthers(), "");
  // A run that takes the file in again takes it as its own.
  Session third(Path("photo.png"));
  third.StagePainted(20);
  EXPECT_EQ(third.host.ChangedByOthers(), "");
}

// A file that is gone is no one's version: it is written anew.
TEST_F(OtherVersionTest, AFileThatWentIsWrittenWithoutAQuestion) {
  Session& run = Start();
  ASSERT_TRUE(QFile::remove(folder.filePath("photo.png")));
  run.StagePainted(9);
  EXPECT_EQ(run.host.ChangedByOthers(), "");
  run.host.qrv_Refresh();
  EXPECT_EQ(LoadPicture(Path("photo.png")).pixel(0, 0), qRgb(9, 9, 9));
}

}  // namespace

}  // namespace tavik
