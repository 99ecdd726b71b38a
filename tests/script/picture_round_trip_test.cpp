// A whole run on a picture file: the start reads it, closing writes it back
// with a backup beside it, and pictures that cannot be taken in end the run
// with a clear message and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <sstream>

#include "host/file/picture_test_files.h"
#include "script/script_text.h"

namespace tavik {

namespace {

QImage TranslucentPicture() {
  QImage image(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgba(x * 30, y * 50, 90, 40 + x * 20));
  return image;
}

// Nothing painted, nothing written: not the file, not a backup.
TEST(PictureRoundTrip, ClosingOrSendingAnUnchangedPictureLeavesTheFileUntouched) {
  QTemporaryDir dir;
  const QString path = dir.filePath("photo.png");
  ASSERT_TRUE(TranslucentPicture().save(path));
  const QByteArray before = picture_test::ReadBytes(path.toStdString());
  const QDateTime stamp = QFileInfo(path).lastModified();
  const ScriptResult r = RunText("host image " + path.toStdString() +
                                 "\nstart\nexpect Pixel:6:4 180 200 90\nclick zk_button4\nclose\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(picture_test::ReadBytes(path.toStdString()), before);
  EXPECT_EQ(QFileInfo(path).lastModified(), stamp);
  EXPECT_EQ(picture_test::FilesIn(dir.path()), QStringList{"photo.png"});
}

TEST(PictureRoundTrip, APaintedStrokeReachesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("white.png");
  QImage white(30, 20, QImage::Format_RGB32);
  white.fill(Qt::white);
  ASSERT_TRUE(white.save(path));
  const ScriptResult r = RunText("host image " + path.toStdString() +
                                 "\nstart\ndown 5 10\nmove 10 10\nmove 15 10\nmove 20 10\n"
                                 "up 25 10\nclose\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(QImage(path).pixel(12, 10), qRgb(0, 0, 0));
  EXPECT_EQ(QImage(dir.filePath("white.backup.png")).pixel(12, 10), qRgb(255, 255, 255));
}

// The window closes as the failing host leaves it, but the painting is kept
// in a file whose name the run gives.
TEST(PictureRoundTrip, APaintingTheHostCannotTakeIsKeptInAFile) {
  ::testing::internal::CaptureStderr();
  const ScriptResult r =
      RunText("host new 30 20\nhost fail qrv_Refresh\nstart\ndown 5 10\nmove 10 10\nmove 15 10\n"
              "move 20 10\nup 25 10\nclose\nexpect Running 0\n");
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.status, 1) << r.err;
  const std::string marker = "Your painting is kept in ";
  const size_t at = said.find(marker);
  ASSERT_NE(at, std::string::npos) << said;
  const std::string path =
      said.substr(at + marker.size(), said.find('\n', at) - at - marker.size());
  const QImage kept(QString::fromStdString(path));
  EXPECT_EQ(kept.pixel(12, 10), qRgb(0, 0, 0));
  QFile::remove(QString::fromStdString(path));
}

// A failed Send image says what failed and the run goes on with its
// painting and history; the failure at closing keeps the painting in a
// rescue file and ends the run with status 1.
TEST(PictureRoundTrip, AFailedSendKeepsTheRunAndItsHistory) {
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  ::testing::internal::CaptureStderr();
  const ScriptResult r =
      RunText("host new 30 20\nhost fail qrv_Refresh\nstart\ndown 5 10\nmove 10 10\nmove 15 10\n"
              "move 20 10\nup 25 10\nclick zk_button4\nexpect Running 1\nexpect UndoRecords 1\n"
              "expect Pixel:12:10 0 0 0\nclose\n");
  const std::string said = ::testing::internal::GetCapturedStderr();
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(said.find("could not be sent to the picture file"), std::string::npos) << said;
  EXPECT_NE(said.find("Your painting is still here"), std::string::npos) << said;
  EXPECT_EQ(picture_test::FilesIn(state.filePath("tavik")).size(), 1) << said;
}

// Neither the picture nor a rescue copy can be written (the state folder
// is blocked by a file): closing keeps the window and its painting open,
// saying what failed; only a Yes to dropping it ends the run, with status 1.
TEST(PictureRoundTrip, WhenNothingCanBeWrittenClosingKeepsThePaintingOpen) {
  QTemporaryDir state;
  picture_test::WriteBytes(state.filePath("tavik").toStdString(), "in the way");
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  ::testing::internal::CaptureStderr();
  const ScriptResult r = RunText(
      "host new 30 20\nhost fail qrv_Refresh\nstart\n"
      "down 5 10\nmove 10 10\nmove 15 10\nmove 20 10\nup 25 10\n"
      "close no\nexpect Running 1\nexpect Pixel:12:10 0 0 0\nclose yes\nexpect Running 0\n");
  const std::string said = ::testing::internal::GetCapturedStderr();
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(said.find("could not be kept in Tavik's own folder either"), std::string::npos) << said;
  EXPECT_NE(said.find("lost, as you chose"), std::string::npos) << said;
}

struct RefusedCase {
  const char* name;
  std::function<QString(const QTemporaryDir&)> make;
  const char* messagePart;
};

class RefusedPictureTest : public ::testing::TestWithParam<RefusedCase> {};

// Nothing is shown and nothing is written; the message says why.
TEST_P(RefusedPictureTest, EndsTheRunWithAClearMessage) {
  QTemporaryDir dir;
  const QString path = GetParam().make(dir);
  const ScriptResult r = RunText("host image " + path.toStdString() + "\nstart\nprint Running\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().messagePart), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedPictureTest,
    ::testing::Values(RefusedCase{"Fifo",
                                  [](const QTemporaryDir& d) {
                                    QString p = d.filePath("x.png");
                                    mkfifo(p.toLocal8Bit().constData(), 0600);
                                    return p;
                                  },
                                  "regular file"},
                      RefusedCase{"TooLarge",
                                  [](const QTemporaryDir& d) {
                                    QString p = d.filePath("huge.png");
                                    picture_test::WriteBytes(
                                        p.toStdString(), picture_test::PngClaiming(30000, 30000));
                                    return p;
                                  },
                                  "pixels"},
                      RefusedCase{"Missing",
                                  [](const QTemporaryDir& d) { return d.filePath("none.png"); },
                                  "none.png"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace

}  // namespace tavik
