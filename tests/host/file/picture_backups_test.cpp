// Backups beside a picture: the original kept once and never replaced,
// later versions numbered and the newest few kept, never through a link,
// with the picture's mode and owner; nothing left by a failed write.
#include "host/file/picture_backups.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>

#include "host/file/file_host.h"
#include "host/file/picture_test_files.h"
#include "host/file/regular_file.h"

namespace tavik {

using namespace picture_test;

namespace {

class BackupTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
  }
  // One run of the program: binds to the picture and sends a change of one pixel.
  void PaintOnce(uint8_t value, const FileOps& ops = {}) {
    FileHost host;
    host.BindToFile(Path("photo.png"), ops);
    Plane red = host.Qrv_GetRBuffer();
    red.At(0, 0) = value;
    host.Qrv_SetRbuffer(red);
    host.qrv_Refresh();
  }
  void WritePicture(int shade) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(shade, shade, shade));
    ASSERT_TRUE(image.save(QString::fromStdString(Path("photo.png"))));
  }

  QTemporaryDir folder;
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(BackupNames, AreBesideThePictureBeforeItsSuffix) {
  EXPECT_EQ(OriginalBackupPath("/a/photo.jpg"), "/a/photo.backup.jpg");
  EXPECT_EQ(OriginalBackupPath("/a.b/photo"), "/a.b/photo.backup");
  EXPECT_EQ(NumberedBackupPath("/a/photo.jpg", 3), "/a/photo.backup-3.jpg");
}

// The original survives any number of runs; each later run keeps the
// version it found, numbered, and only the newest few of those stay.
TEST_F(BackupTest, TheOriginalIsKeptForeverAndLaterVersionsAreNumbered) {
  WritePicture(50);
  const QByteArray original = ReadBytes(Path("photo.png"));
  constexpr int kRuns = kNumberedBackupsKept + 3;
  std::vector<QByteArray> found;  // what each run found
  for (int run = 0; run < kRuns; ++run) {
    found.push_back(ReadBytes(Path("photo.png")));
    PaintOnce(static_cast<uint8_t>(run));
  }
  EXPECT_EQ(ReadBytes(Path("photo.backup.png")), original);
  // Run r (from 1) kept what it found as number r + 1.
  for (int run = 1; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    const bool kept = run + 1 > kRuns - kNumberedBackupsKept;
    const QByteArray backup = ReadBytes(NumberedBackupPath(Path("photo.png"), run + 1));
    if (kept) {
      EXPECT_EQ(backup, found[static_cast<size_t>(run)]);
    } else {
      EXPECT_TRUE(backup.isEmpty());
    }
  }
}

// A link planted where a backup goes is never written through: its target
// stays as it was, and the backup takes a name of its own.
TEST_F(BackupTest, APlantedLinkIsNeitherFollowedNorReplaced) {
  WritePicture(50);
  const QByteArray original = ReadBytes(Path("photo.png"));
  WriteBytes(Path("victim.txt"), "precious");
  for (const char* planted : {"photo.backup.png", "photo.backup-2.png"}) {
    ASSERT_EQ(::symlink(Path("victim.txt").c_str(), Path(planted).c_str()), 0);
  }
  PaintOnce(1);
  EXPECT_EQ(ReadBytes(Path("victim.txt")), "precious");
  EXPECT_TRUE(S_ISLNK(ModeOf(Path("photo.backup.png"))));
  EXPECT_TRUE(S_ISLNK(ModeOf(Path("photo.backup-2.png"))));
  EXPECT_EQ(ReadBytes(Path("photo.backup-3.png")), original);
}

TEST_F(BackupTest, TheBackupTakesThePicturesModeAndOwner) {
  WritePicture(50);
  ASSERT_EQ(::chmod(Path("photo.png").c_str(), 0600), 0);
  const bool root = ::geteuid() == 0;
  const uid_t owner = root ? 4321 : ::geteuid();
  const gid_t group = root ? 4321 : ::getegid();
  if (root) {
    ASSERT_EQ(::chown(Path("photo.png").c_str(), owner, group), 0);
  }
  PaintOnce(1);
  struct stat st {};
  ASSERT_EQ(::stat(Path("photo.backup.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  ASSERT_EQ(::stat(Path("photo.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A write that fails, at any step of the new file, leaves the folder as it
// was: no backup, no temporary file.
TEST_F(BackupTest, AFailedWriteLeavesNoBackupAndNoTemporaryFile) {
  const struct {
    const char* name;
    int failingCall;  // 1: the picture's new file; 2: the backup's
  } cases[] = {{"picture's file", 1}, {"backup's file", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WritePicture(50);
    const QByteArray before = ReadBytes(Path("photo.png"));
    int calls = 0;
    FileOps full;
    full.write = [&calls, c](int fd, const void* data, size_t size) -> ssize_t {
      if (++calls < c.failingCall) return ::write(fd, data, size);
      errno = ENOSPC;
      return -1;
    };
    try {
      PaintOnce(1, full);
      ADD_FAILURE() << "written";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::DiskFull) << e.Text();
    }
    EXPECT_EQ(ReadBytes(Path("photo.png")), before);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"photo.png"});
  }
}

}  // namespace

}  // namespace tavik
