// The backdrop a host gives (here from a script's `host backdrop` line, as
// a journal gives GIMP's): shown around the painting and in `save FILE
// shown`, hidden and shown by B, never painted into the picture, and kept
// beside the journal's pictures so that a replay shows the same.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "journal/session_journal.h"
#include "script/journal_replay.h"
#include "script_text.h"

namespace tavik {

namespace {

constexpr QRgb kUnder = qRgb(60, 120, 180);

// A transparent 20 x 10 layer and an opaque backdrop under it; the over
// side leaves the left half clear and covers the right half in white at
// alpha 128.
struct Fixture {
  QTemporaryDir dir;
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  Fixture() {
    QImage layer(20, 10, QImage::Format_ARGB32);
    layer.fill(qRgba(255, 255, 255, 0));
    layer.save(dir.filePath("layer.png"));
    QImage under(20, 10, QImage::Format_RGB32);
    under.fill(kUnder);
    under.save(dir.filePath("under.png"));
    QImage over(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        over.setPixel(x, y, x < 10 ? qRgba(0, 0, 0, 0) : qRgba(255, 255, 255, 128));
    over.save(dir.filePath("over.png"));
  }
  // A red stroke along row 2 of the left half, then the pictures.
  std::string Script(const std::string& backdrop) const {
    return "host image " + Path("layer.png") + "\n" + backdrop +
           "start\nslider HProp1 3\nslider HProp2 255\nslider HProp3 0\nslider HProp4 0\n"
           "down 1 2\nmove 4 2\nmove 6 2\nup 8 2\nsave " +
           Path("shown.png") + " shown\nsave " + Path("working.png") +
           "\nkeydown 66\nkeyup 66\nsave " + Path("hidden.png") + " shown\n";
  }
  QImage Load(const char* name) const {
    return QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32);
  }
};

TEST(Backdrop, ShowsUnderAndOverThePaintingAndIsNeverPaintedIn) {
  const Fixture f;
  const ScriptResult run = RunText(
      f.Script("host backdrop " + f.Path("under.png") + " " + f.Path("over.png") + " normal 1\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage shown = f.Load("shown.png"), working = f.Load("working.png"),
               hidden = f.Load("hidden.png");
  ASSERT_EQ(shown.size(), QSize(20, 10));
  // Away from the stroke: the backdrop under the transparent layer, and
  // there white at alpha 128 over it in linear light (0.502 of 1 and the
  // rest of 60's 0.045 is 0.524, stored 192).
  EXPECT_EQ(shown.pixel(4, 8), kUnder);
  EXPECT_EQ(qRed(shown.pixel(14, 8)), 192);
  // The stroke shows over the backdrop, the layer holds only the stroke.
  EXPECT_EQ(shown.pixel(4, 2), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(working.pixel(4, 8)), 0);
  EXPECT_EQ(qAlpha(working.pixel(14, 8)), 0);
  EXPECT_EQ(qAlpha(working.pixel(4, 2)), 255);
  // Hidden: the checkerboard again where the layer is transparent.
  EXPECT_EQ(hidden.pixel(0, 8), qRgb(153, 153, 153));
  EXPECT_EQ(hidden.pixel(8, 8), qRgb(204, 204, 204));
  EXPECT_EQ(hidden.pixel(4, 2), qRgb(255, 0, 0));
}

TEST(Backdrop, WithoutOneTheCheckerboardShows) {
  const Fixture f;
  const ScriptResult run = RunText(f.Script(""));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(f.Load("shown.png").pixel(4, 8), qRgb(153, 153, 153));
}

TEST(Backdrop, LinesThatGiveNoneOrAreWrongAreRefusedBeforeTheRun) {
  const Fixture f;
  for (const char* line :
       {"host backdrop under.png none dodge 1\n", "host backdrop under.png none normal 1.5\n",
        "host backdrop under.png none normal\n", "host backdrop\n"}) {
    const ScriptResult run = RunText(f.Script(line));
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.err.find("line 2:"), std::string::npos) << run.err;
  }
}

// The journal keeps the backdrop beside its pictures at the start and at
// a Get, and the replay shows it as the run did.
TEST(Backdrop, IsKeptBesideTheJournalsPicturesAndReplayed) {
  const Fixture f;
  SessionOptions options;
  options.journalSessions = f.Path("sessions");
  std::ostringstream out;
  std::string folder;
  Backdrop painted;
  {
    ScriptSession session(out, nullptr, nullptr, options);
    const std::string script =
        f.Script("host backdrop " + f.Path("under.png") + " none screen-legacy 0.25\n") +
        "click zk_button3\ndown 2 6\nup 9 6\n";
    for (const ScriptLine& line : SplitScript(script)) session.Execute(line);
    painted = session.CurrentRun().planes.backdrop;
    folder = session.Journal()->Folder();
  }
  std::ifstream in(folder + "/" + kJournalFileName);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("host backdrop under-1.png none screen-legacy 0.25\nhost picture start.png"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("host backdrop under-3.png none screen-legacy 0.25\nhost picture get-4.png"),
            std::string::npos)
      << text;
  const JournalRead read = ReadJournal(folder + "/" + kJournalFileName);
  ASSERT_EQ(read.refused, "");
  ScriptSession replay(out, nullptr, nullptr);
  ASSERT_EQ(ReplayLines(replay, read.lines), "");
  const Backdrop& replayed = replay.CurrentRun().planes.backdrop;
  EXPECT_EQ(replayed.look, (LayerLook{LayerMix::Screen, true, 0.25f}));
  EXPECT_FALSE(replayed.HasOver());
  for (size_t c = 0; c < 3; ++c) EXPECT_EQ(replayed.under[c].bytes, painted.under[c].bytes);
  EXPECT_TRUE(replayed.under[3].Empty() || replayed.under[3].bytes == painted.under[3].bytes);
}

}  // namespace

}  // namespace tavik
