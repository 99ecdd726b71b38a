// Session folders: which are offered for recovery, how they are bounded,
// and that a clean end leaves nothing.
#include "app/session_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/session_journal.h"

namespace tavik {

namespace {

CanvasPlanes TinyPlanes() {
  CanvasPlanes p;
  p.ImageWidth = 3;
  p.ImageHeight = 2;
  p.RPlane = Plane(3, 2, 10);
  p.GPlane = Plane(3, 2, 20);
  p.BPlane = Plane(3, 2, 30);
  p.PaperWidth = p.PaperHeight = 0;
  return p;
}

// A run that started painting and then died: its folder stays, unlocked.
std::string DeadRun(const std::string& sessions, const std::string& picture) {
  SessionJournal journal(sessions, picture);
  journal.Begin(TinyPlanes());
  return journal.Id();
}

}  // namespace

TEST(SessionFolders, OffersDeadRunsNewestFirstNeverALiveOne) {
  QTemporaryDir state;
  const std::string sessions = state.filePath("sessions").toStdString();
  const std::string older = DeadRun(sessions, "/pictures/a b%.png");
  const std::string newer = DeadRun(sessions, "/pictures/second.png");
  SessionJournal live(sessions, "/pictures/live.png");
  live.Begin(TinyPlanes());
  std::string unstarted;
  {
    SessionJournal died(sessions, "/pictures/never.png");  // died before its start was kept
    unstarted = died.Folder();
  }
  const std::vector<SessionInfo> found = UnfinishedSessions(sessions);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, newer);
  EXPECT_EQ(found[1].id, older);
  EXPECT_EQ(found[1].picture, "/pictures/a b%.png");
  EXPECT_FALSE(found[1].started.empty());
  EXPECT_GT(found[1].bytes, 0);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(unstarted)));
  ASSERT_NE(FindSession(found, older), nullptr);
  EXPECT_EQ(FindSession(found, "nothing"), nullptr);
}

TEST(SessionFolders, BoundsKeepTheNewest) {
  QTemporaryDir state;
  const std::string sessions = state.filePath("sessions").toStdString();
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(DeadRun(sessions, "p" + std::to_string(i)));
  BoundSessions(sessions, 2);
  std::vector<SessionInfo> found = UnfinishedSessions(sessions);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, ids[3]);
  EXPECT_EQ(found[1].id, ids[2]);
  BoundSessions(sessions, 20, 1);  // over any size: the newest alone stays
  found = UnfinishedSessions(sessions);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, ids[3]);
}

TEST(SessionFolders, ACleanEndLeavesNothing) {
  QTemporaryDir state;
  const std::string sessions = state.filePath("sessions").toStdString();
  std::string folder;
  {
    SessionJournal journal(sessions, "p");
    journal.Begin(TinyPlanes());
    folder = journal.Folder();
    journal.Finish(true);
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
  EXPECT_TRUE(UnfinishedSessions(sessions).empty());
}

// Every file a session keeps is its user's alone, whatever the umask lets
// a new file be: the pictures hold what the user paints.
TEST(SessionFolders, EveryStateFileIsReadableByItsUserOnly) {
  QTemporaryDir state;
  const mode_t previous = ::umask(022);
  {
    SessionJournal journal(state.filePath("sessions").toStdString(), "/pictures/private.png");
    CanvasPlanes planes = TinyPlanes();
    planes.PaperWidth = planes.PaperHeight = 2;
    planes.PaperTexture = Plane(2, 2, 128);
    journal.Begin(planes);
    journal.KeepPicture(planes);
    journal.Rescue(planes);
    const QDir folder(QString::fromStdString(journal.Folder()));
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    EXPECT_GE(files.size(), 5)
        << files.join(' ').toStdString();  // journal, start, paper, get, rescue
    for (const QString& name : files) {
      struct stat st {};
      ASSERT_EQ(::stat(folder.filePath(name).toLocal8Bit().constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << name.toStdString();
    }
  }
  ::umask(previous);
}

}  // namespace tavik
