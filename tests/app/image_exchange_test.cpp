#include "app/image_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>

#include "app/engine_hooks.h"
#include "app/run_owners.h"
#include "core/run_error.h"
#include "engine/segment_compositing.h"
#include "view/fake_canvas_window.h"

namespace tavik {

namespace {

// A host whose image and paper a test sets directly.
class StubHost : public HostApp {
 public:
  Plane r{8, 6, 10}, g{8, 6, 20}, b{8, 6, 30};
  Plane paper{4, 4, 0};
  int32_t paperWidth = 4, paperHeight = 4;
  std::string keptElsewhere;    // what the next send says it wrote instead
  std::string changedByOthers;  // what the host says of its picture before a send
  std::optional<OtherVersion> decided;
  int refreshes = 0;

  std::string Qrv_GetTempDir() override { return "/tmp"; }
  int32_t Qrv_GetPaperWidth() override { return paperWidth; }
  int32_t qrv_GetPaperHeight() override { return paperHeight; }
  Plane Qrv_GetPaper() override { return paper; }
  int32_t Qrv_BufferWidth() override { return r.width; }
  int32_t Qrv_BufferHeight() override { return r.height; }
  Plane Qrv_GetRBuffer() override { return r; }
  Plane Qrv_GetGBuffer() override { return g; }
  Plane Qrv_GetBBuffer() override { return b; }
  void Qrv_SendFormObject(FormObject&, int16_t&) override {}
  void Qrv_SaveUndo() override {}
  void Qrv_SetRbuffer(const Plane& p) override { r = p; }
  void Qrv_SetGbuffer(const Plane& p) override { g = p; }
  void Qrv_SetBbuffer(const Plane& p) override { b = p; }
  void qrv_Refresh() override { ++refreshes; }
  std::string Qrv_WallpaperFilename() override { return ""; }
  std::string TakePaintingKeptElsewhere() override { return std::exchange(keptElsewhere, ""); }
  std::string ChangedByOthers() override { return changedByOthers; }
  void DecideOtherVersion(OtherVersion choice) override { decided = choice; }
};

struct ExchangeFixture {
  Run run;
  FakeCanvasWindow window;
  StubHost* host;

  ExchangeFixture() {
    auto stub = std::make_unique<StubHost>();
    host = stub.get();
    run.HostApp = std::move(stub);
    run.planes.ImageWidth = 8;
    run.planes.ImageHeight = 6;
    AllocatePlanes(run.planes);
    clearbuffer(run.planes);
    BuildProfileTable(run.tables);
    BuildBlendTable(run.tables);
    run.display = std::make_unique<CanvasDisplay>(run.view, run.planes, window, run.WindowCaption);
    run.display->CreateDisplaySurface();
  }
};

TEST(GetImage, TakesTheHostsImageUndoably) {
  ExchangeFixture f;
  EXPECT_EQ(GetImage(ExchangeOwnersOf(f.run), *f.run.display), "");
  EXPECT_EQ(f.run.planes.GPlane.At(7, 5), 20);
  EXPECT_EQ(f.run.planes.BPreview.At(0, 0), 30) << "the preview follows";
  ASSERT_TRUE(PopUndo(f.run.undo, f.run.planes));
  EXPECT_EQ(f.run.planes.RPlane.At(7, 5), 255);
  EXPECT_EQ(f.host->r.At(7, 5), 10) << "the host's image is not touched";
}

TEST(GetImage, AnImageOfAnotherSizeIsRefusedAndNothingChanges) {
  ExchangeFixture f;
  f.host->r = f.host->g = f.host->b = Plane(9, 6, 1);
  const std::string refusal = GetImage(ExchangeOwnersOf(f.run), *f.run.display);
  EXPECT_NE(refusal.find("9 x 6"), std::string::npos) << refusal;
  EXPECT_EQ(f.run.planes.RPlane.At(0, 0), 255);
  EXPECT_EQ(f.run.undo.Records(), 0u);
}

TEST(GetImage, PlanesThatChangeSizeMidwayAreRefusedWhole) {
  ExchangeFixture f;
  f.host->b = Plane(8, 5, 1);  // the host's image changed between the calls
  EXPECT_NE(GetImage(ExchangeOwnersOf(f.run), *f.run.display).find("could not be taken"),
            std::string::npos);
  EXPECT_EQ(f.run.planes.RPlane.At(0, 0), 255) << "no channel was replaced";
  EXPECT_EQ(f.run.undo.Records(), 0u) << "the history is as it was";
}

// A send the host had to write beside the picture (a format it cannot
// write) is a failure to send: the user is told where the painting is, and
// the run ends with a non-zero status.
TEST(SendImage, APaintingKeptBesideThePictureIsToldAndCountsAsNotSent) {
  ExchangeFixture f;
  SendImage(ExchangeOwnersOf(f.run));
  EXPECT_FALSE(f.run.PaintingNotSent);
  f.host->keptElsewhere = "/pictures/red.tavik.png";
  ::testing::internal::CaptureStderr();
  SendImage(ExchangeOwnersOf(f.run));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(f.run.PaintingNotSent);
  EXPECT_NE(said.find("/pictures/red.tavik.png"), std::string::npos) << said;
}

// A picture someone else changed: the user's answer goes to the host before
// it writes; Cancel writes nothing; with nobody to ask, theirs is kept.
TEST(SendImage, APictureChangedByOthersIsWrittenAsTheUserSays) {
  const struct {
    const char* name;
    bool asked;
    OtherVersion answer;
    bool sent;
  } cases[] = {
      {"keep theirs", true, OtherVersion::KeepTheirs, true},
      {"overwrite", true, OtherVersion::Overwrite, true},
      {"cancel", true, OtherVersion::Cancel, false},
      {"nobody to ask", false, OtherVersion::KeepTheirs, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExchangeFixture f;
    f.host->changedByOthers = "photo.jpg has changed on disk";
    std::string question;
    if (c.asked) {
      f.run.AskAboutOtherVersion = [&](const std::string& text) {
        question = text;
        return c.answer;
      };
    }
    EXPECT_EQ(SendImage(ExchangeOwnersOf(f.run)), c.sent);
    EXPECT_EQ(f.host->decided, c.answer);
    EXPECT_EQ(f.host->refreshes, c.sent ? 1 : 0);
    if (c.asked) {
      EXPECT_NE(question.find("photo.jpg has changed on disk"), std::string::npos);
    }
    EXPECT_FALSE(f.run.PaintingNotSent);
  }
}

TEST(SendImage, AnUnchangedPictureIsSentWithoutAQuestion) {
  ExchangeFixture f;
  bool asked = false;
  f.run.AskAboutOtherVersion = [&](const std::string&) {
    asked = true;
    return OtherVersion::Cancel;
  };
  EXPECT_TRUE(SendImage(ExchangeOwnersOf(f.run)));
  EXPECT_FALSE(asked);
  EXPECT_FALSE(f.host->decided.has_value());
  EXPECT_EQ(f.host->refreshes, 1);
}

// Rescue copies go to the private state folder, readable by the user only.
TEST(KeepPaintingElsewhere, KeepsAPrivateCopyInTheStateFolderAndSaysWhere) {
  ExchangeFixture f;
  const QByteArray oldState = qgetenv("XDG_STATE_HOME");
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(KeepPaintingElsewhere(ExchangeOwnersOf(f.run), "The send failed"), "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  qputenv("XDG_STATE_HOME", oldState);
  const QStringList kept = QDir(state.filePath("tavik")).entryList({"tavik-rescue-*.png"});
  ASSERT_EQ(kept.size(), 1);
  const std::string path = state.filePath("tavik/" + kept[0]).toStdString();
  EXPECT_NE(said.find(path), std::string::npos) << said;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(f.run.PaintingNotSent);
}

// Where the state folder cannot be made either, nothing is claimed kept:
// the caller hears what failed and keeps the painting open.
TEST(KeepPaintingElsewhere, SaysWhatFailedWhenNoCopyCanBeWritten) {
  ExchangeFixture f;
  const QByteArray oldState = qgetenv("XDG_STATE_HOME");
  QTemporaryDir state;
  QFile blocker(state.filePath("tavik"));  // a file where the folder would be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  const std::string failed = KeepPaintingElsewhere(ExchangeOwnersOf(f.run), "The send failed");
  qputenv("XDG_STATE_HOME", oldState);
  EXPECT_NE(failed.find("The send failed"), std::string::npos) << failed;
  EXPECT_NE(failed.find("could not be kept"), std::string::npos) << failed;
  EXPECT_FALSE(f.run.PaintingNotSent) << "the painting is still open";
}

TEST(GetPaper, ChangesNoPixelAndGrainsTheNextStroke) {
  ExchangeFixture f;
  f.host->paper = Plane(4, 4, 255);
  GetPaper(*f.run.HostApp, f.run.planes);
  EXPECT_EQ(f.run.planes.PaperTexture.At(3, 3), 255);
  EXPECT_EQ(f.run.planes.RPlane.At(2, 2), 255);
  EXPECT_EQ(f.run.planes.RPreview.At(2, 2), 255);
  EXPECT_TRUE(f.window.shown.empty()) << "nothing is redrawn";

  // Full coverage under a paper of 255 at full strength paints nothing.
  f.run.tools.PaperSetting = 255;
  f.run.planes.FXBuffer.At(2, 2) = 255;
  f.run.planes.FXBuffer.At(5, 2) = 255;
  f.host->paper = Plane(4, 4, 0);
  f.run.planes.PaperTexture.At(1, 2) = 0;  // a hole in the grain at (5, 2)
  RunEngineHooks hooks(f.run.planes, f.run.display, f.run.trace);
  tavik::Run& r = f.run;
  RenderSegment(
      ImageTarget, 2, 2, 5, 2,
      EngineContext{r.planes, r.tables, r.tools, r.color, r.pen.PenAltitude, r.view.Zoom, hooks});
  EXPECT_EQ(f.run.planes.RPlane.At(2, 2), 255);
  EXPECT_EQ(f.run.planes.RPlane.At(5, 2), 0);
}

TEST(GetPaper, APaperSmallerThanItsSizeSaysIsRefused) {
  ExchangeFixture f;
  f.host->paperWidth = 5;
  EXPECT_THROW(GetPaper(*f.run.HostApp, f.run.planes), RunError);
}

}  // namespace

}  // namespace tavik
