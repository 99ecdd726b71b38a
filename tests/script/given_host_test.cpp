// A script run against a host made by its caller (the GIMP plug-in's layer):
// the run paints on that host, and set-up lines that would make another
// host are lines not understood.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sstream>

#include "host/file/file_host.h"
#include "host/file/picture_test_files.h"
#include "script/script_runner.h"

namespace tavik {

namespace {

struct GivenRun {
  int status;
  std::string out, err, hostLog;
  int hostsMade;
};

// Runs text against a 6 x 4 image of colour 10 20 30, kept by the caller.
GivenRun RunOnGivenHost(const std::string& text, FileHost** kept = nullptr) {
  std::ostringstream out, err, hostLog;
  int made = 0;
  const HostFactory factory = [&]() -> std::unique_ptr<HostApp> {
    ++made;
    auto host = std::make_unique<FileHost>();
    host->NewImage(6, 4, 10, 20, 30);
    host->SetNoPaper();
    if (kept) *kept = host.get();
    return host;
  };
  const int status = RunScriptText(text, out, err, nullptr, &hostLog, false, factory);
  return {status, out.str(), err.str(), hostLog.str(), made};
}

TEST(GivenHost, TheRunTakesItsImageAndSendsBackToIt) {
  const GivenRun r = RunOnGivenHost("start\nprint ImageWidth ImageHeight Pixel:5:3 PaperWidth\n"
                                    "click zk_button4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.hostsMade, 1);
  EXPECT_EQ(r.out, "ImageWidth=6\nImageHeight=4\nPixel:5:3=10 20 30\nPaperWidth=0\n");
  EXPECT_NE(
      r.hostLog.find("Qrv_SaveUndo\nQrv_SetRbuffer\nQrv_SetGbuffer\nQrv_SetBbuffer\nqrv_Refresh\n"),
      std::string::npos)
      << r.hostLog;
}

// `host fail` still applies: it plays a host that goes away, whichever host.
TEST(GivenHost, FailuresOfTheSetUpApply) {
  const GivenRun r = RunOnGivenHost("host fail Qrv_GetRBuffer\nstart\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.hostLog.find("Qrv_GetRBuffer failed"), std::string::npos) << r.hostLog;
}

// `host fill` is the given host's own edit, done by what the caller gave
// for it (inside GIMP, GIMP's fill); without that, and on the file host, the
// run stops with a clear error.
TEST(GivenHost, FillActsOnTheGivenHostThroughItsCaller) {
  std::ostringstream out, err;
  std::vector<std::string> filled;
  SessionOptions options;
  options.givenHost = [] {
    auto host = std::make_unique<FileHost>();
    host->NewImage(6, 4, 10, 20, 30);
    return host;
  };
  options.fillHost = [&filled](const QRect& rect, const std::array<uint8_t, 3>& colour) {
    filled.push_back(std::to_string(rect.x()) + " " + std::to_string(rect.y()) + " " +
                     std::to_string(rect.width()) + " " + std::to_string(rect.height()) + " " +
                     std::to_string(colour[0]) + " " + std::to_string(colour[1]) + " " +
                     std::to_string(colour[2]));
  };
  EXPECT_EQ(RunScriptText("start\nhost fill 1 2 3 1 9 300 7\n", out, err, nullptr, nullptr, false,
                          options),
            0)
      << err.str();
  EXPECT_EQ(filled, std::vector<std::string>{"1 2 3 1 9 255 7"});
  const GivenRun unset = RunOnGivenHost("start\nhost fill 1 2 3 1 9 9 9\n");
  EXPECT_EQ(unset.status, 1);
  EXPECT_NE(unset.err.find("host fill needs the host of another program"), std::string::npos)
      << unset.err;
  std::ostringstream fileOut, fileErr;
  EXPECT_EQ(RunScriptText("host new 4 4\nstart\nhost fill 0 0 1 1 0 0 0\n", fileOut, fileErr,
                          nullptr, nullptr),
            1);
  EXPECT_EQ(RunScriptText("host fill 0 0 1 1 0 0 0\nstart\n", fileOut, fileErr, nullptr, nullptr),
            2)
      << "before the start";
}

// Each line that would set up another host stops the script before
// anything runs, with its line number; no host is made.
TEST(GivenHost, LinesThatMakeAnotherHostAreRefused) {
  const char* const lines[] = {"host new 4 4",     "host image picture.png", "host paper 8 8 1",
                               "host paper none",  "host paper grain.png",   "host wallpaper w.png",
                               "host tempdir /tmp"};
  for (const char* line : lines) {
    const GivenRun r = RunOnGivenHost(std::string("# set-up\n") + line + "\nstart\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_EQ(r.err.substr(0, 7), "line 2:") << line << ": " << r.err;
    EXPECT_NE(r.err.find("another host"), std::string::npos) << r.err;
    EXPECT_EQ(r.hostsMade, 0) << line;
    EXPECT_EQ(r.hostLog, "") << line;
  }
  const GivenRun resize = RunOnGivenHost("start\nhost resize 4 4\n");
  EXPECT_EQ(resize.status, 2);
  EXPECT_EQ(resize.err.substr(0, 7), "line 2:") << resize.err;
}

// The caller's image changes size once the canvas is shown, as a GIMP layer
// rotated while Tavik runs.
class ResizedWhileShownHost : public FileHost {
 public:
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override {
    FileHost::Qrv_SendFormObject(form, mode);
    NewImage(4, 6);
  }
};

// Either answer to the closing question ends as asked: No keeps the run,
// Yes ends it with status 0, nothing sent and a copy of the painting kept.
TEST(GivenHost, ClosingAfterTheImageChangedSizeEndsTheRunWithEitherAnswer) {
  QTemporaryDir state;
  const QByteArray oldState = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  std::ostringstream out, err, hostLog;
  const HostFactory factory = []() -> std::unique_ptr<HostApp> {
    auto host = std::make_unique<ResizedWhileShownHost>();
    host->NewImage(6, 4);
    host->SetNoPaper();
    return host;
  };
  const int status =
      RunScriptText("start\nclose no\nexpect Running 1\nclose yes\nexpect Running 0\n", out, err,
                    nullptr, &hostLog, false, factory);
  qputenv("XDG_STATE_HOME", oldState);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(hostLog.str().find("Qrv_SetRbuffer"), std::string::npos) << hostLog.str();
  EXPECT_EQ(QDir(state.filePath("tavik")).entryList({"tavik-rescue-*.png"}).size(), 1);
}

// Another program saves the picture once the window is shown.
class RewrittenWhileShownHost : public FileHost {
 public:
  QByteArray theirs;
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override {
    FileHost::Qrv_SendFormObject(form, mode);
    picture_test::WriteBytes(ImagePath(), theirs);
  }
};

// Their version is kept; with nobody to ask, the painting is saved beside
// it, the run says where, and it ends as a run whose painting was written.
TEST(GivenHost, APictureSavedByAnotherProgramMeanwhileIsKeptAndThePaintingSavedBeside) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("photo.png").toStdString();
  QImage mine(30, 20, QImage::Format_RGB32);
  mine.fill(Qt::white);
  ASSERT_TRUE(mine.save(QString::fromStdString(path)));
  QImage other = mine;
  other.setPixel(0, 0, qRgb(1, 2, 3));
  ASSERT_TRUE(other.save(dir.filePath("other.png")));
  const QByteArray theirs = picture_test::ReadBytes(dir.filePath("other.png").toStdString());
  std::ostringstream out, err, hostLog;
  const HostFactory factory = [&]() -> std::unique_ptr<HostApp> {
    auto host = std::make_unique<RewrittenWhileShownHost>();
    host->BindToFile(path);
    host->theirs = theirs;
    host->SetNoPaper();
    return host;
  };
  ::testing::internal::CaptureStderr();
  const int status =
      RunScriptText("start\ndown 5 10\nmove 10 10\nmove 15 10\nmove 20 10\nup 25 10\nclose\n", out,
                    err, nullptr, &hostLog, false, factory);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(picture_test::ReadBytes(path), theirs);
  EXPECT_NE(said.find(dir.filePath("photo.tavik.png").toStdString()), std::string::npos) << said;
  EXPECT_EQ(QImage(dir.filePath("photo.tavik.png")).pixel(12, 10), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace tavik
