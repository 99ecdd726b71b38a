// Session folders: which are offered for recovery, how they are bounded,
// and that a clean end leaves nothing.
#include "journal/session_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "journal/session_journal.h"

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

// A picture's name comes back byte for byte, whatever its bytes: not UTF-8,
// blanks at its end, a line break, a percent sign. A journal written before
// names were kept as bytes (UTF-8, its blanks as they are) reads as it did.
TEST(SessionFolders, PictureNamesComeBackByteForByte) {
  QTemporaryDir state;
  const std::string sessions = state.filePath("sessions").toStdString();
  const std::vector<std::string> names = {"/pictures/\xff\xfe caf\xe9.png",
                                          "/pictures/two blanks after  ", "/pictures/a\nb%41.png"};
  for (const std::string& name : names) DeadRun(sessions, name);
  const std::string old = sessions + "/20200101-000000-1";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(old)));
  QFile journal(QString::fromStdString(old + "/" + kJournalFileName));
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
  journal.write("# Tavik session journal\n# picture: /p/caf%C3%A9 au lait.png\nstart\n");
  journal.close();
  QFile(QString::fromStdString(old + "/start.png")).open(QIODevice::WriteOnly);
  std::vector<std::string> found;
  for (const SessionInfo& session : UnfinishedSessions(sessions)) found.push_back(session.picture);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], names[2]);
  EXPECT_EQ(found[1], names[1]);
  EXPECT_EQ(found[2], names[0]);
  EXPECT_EQ(found[3], "/p/caf\xc3\xa9 au lait.png");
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
