// The rescue at an end the run did not choose (a signal, a broken display):
// the painting kept beside the journal and a line saying where, in the
// host's own window too; a run that painted no stroke keeps nothing.
#include "app/run_ends.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

#include "host/file/file_host.h"
#include "journal/session_journal.h"

namespace tavik {

namespace {

// A host that notes what it was asked to show in its own window.
class TellingHost : public FileHost {
 public:
  explicit TellingHost(std::string& told) : told_(told) {}
  void TellInHostsWindow(const std::string& text) override { told_ += text; }

 private:
  std::string& told_;
};

TEST(RescueAtAnEnd, KeepsAPaintingAndSaysWhereAndARunWithoutAStrokeKeepsNothing) {
  QTemporaryDir state;
  const std::string sessions = state.filePath("sessions").toStdString();
  CanvasPlanes planes;
  planes.ImageWidth = 4;
  planes.ImageHeight = 3;
  AllocatePlanes(planes);
  for (bool stroked : {false, true}) {
    std::string told;
    std::unique_ptr<HostApp> host = std::make_unique<TellingHost>(told);
    std::ostringstream said;
    LineSink sink(said, "Tavik: ");
    auto journal = std::make_unique<SessionJournal>(sessions, "/pictures/a.png");
    journal->Begin(planes);
    if (stroked) {
      journal->Add("down 1 1");
      journal->Add("up 2 2");
    }
    SessionJournal* run = journal.get();
    const std::string folder = journal->Folder();
    RescuePainting({planes, run, sink, host}, "ended by SIGTERM");
    if (stroked) {
      EXPECT_TRUE(QDir(QString::fromStdString(folder)).exists("rescue.png"));
      EXPECT_EQ(said.str(), "Tavik: ended by SIGTERM; the painting is kept in " + folder +
                                "/rescue.png. tavik --recover " + journal->Id() +
                                " gives it back with its history.\n");
    } else {
      EXPECT_FALSE(QDir(QString::fromStdString(folder)).exists()) << "nothing left to recover";
      EXPECT_EQ(said.str(),
                "Tavik: ended by SIGTERM before any stroke was painted; nothing is kept.\n");
    }
    EXPECT_EQ(told, "Tavik " + said.str().substr(7, said.str().size() - 8)) << "GIMP's message";
  }
}

}  // namespace

}  // namespace tavik
