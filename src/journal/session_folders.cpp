/*
 * Lists, inspects and prunes the session folders under the state folder. UnfinishedSessions reads
 * the subfolders in name order. It skips links, folders with no journal and journals still locked,
 * and deletes folders without start.png. It then reads the size and header of each remaining
 * folder. BoundSessions and DiscardSession remove folders from that list.
 */
#include "journal/session_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "host/state_folder.h"
#include "journal/session_journal.h"

namespace tavik {

namespace {

// A live run holds its journal locked.
bool HeldByLiveRun(const QString& journal) {
  const int fd =
      ::open(journal.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A failed non-blocking exclusive lock means another open file holds one; a lock taken here ends
  // with the close.
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

int64_t FolderBytes(const QString& folder) {
  int64_t bytes = 0;
  QDirIterator files(folder, QDir::Files | QDir::Hidden);
  while (files.hasNext()) bytes += QFileInfo(files.next()).size();
  return bytes;
}

// The header's lines "# picture: ...", "# started: ..." and, inside GIMP,
// "# gimp: image ID layer ID". The picture's name is percent-encoded bytes.
void ReadHeader(const QString& journal, SessionInfo& info) {
  QFile file(journal);
  if (!file.open(QIODevice::ReadOnly)) return;
  for (int i = 0; i < 8 && !file.atEnd(); ++i) {
    QByteArray bytes = file.readLine(4096);
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
    const QString line = QString::fromUtf8(bytes);
    // The picture line is matched on raw bytes and percent-decoded, so its name keeps bytes that
    // are not UTF-8.
    if (bytes.startsWith("# picture: "))
      info.picture = QByteArray::fromPercentEncoding(bytes.mid(11)).toStdString();
    else if (line.startsWith("# started: ")) info.started = line.mid(11).toStdString();
    else if (line.startsWith("# gimp: ")) {
      const QStringList words = line.split(' ');
      // For example, "# gimp: image 3 layer 7" splits into six words, giving image 3 and layer 7;
      // any other shape leaves gimp as it was.
      if (words.size() == 6 && words[2] == "image" && words[4] == "layer")
        info.gimp = {words[3].toInt(), words[5].toInt()};
    }
  }
}

}  // namespace

// Empty when the state folder cannot be made; the sessions folder itself is not created here.
std::string SessionsFolder(std::string* why) {
  const std::string state = StateFolder(why);
  return state.empty() ? "" : state + "/sessions";
}

std::vector<SessionInfo> UnfinishedSessions(const std::string& sessions) {
  std::vector<SessionInfo> found;
  const QDir dir(QString::fromStdString(sessions));
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (entry.isSymLink()) continue;
    const QString journal = entry.filePath() + "/" + kJournalFileName;
    // A locked journal's folder is left out, so neither this pass nor BoundSessions deletes it.
    if (!QFileInfo(journal).isFile() || HeldByLiveRun(journal)) continue;
    // A run that ended before its start was kept left nothing to recover.
    if (!QFileInfo::exists(entry.filePath() + "/start.png")) {
      QDir(entry.filePath()).removeRecursively();
      continue;
    }
    SessionInfo info;
    info.id = entry.fileName().toStdString();
    info.folder = entry.filePath().toStdString();
    info.bytes = FolderBytes(entry.filePath());
    ReadHeader(journal, info);
    found.push_back(std::move(info));
  }
  // The names begin with the time: newest first.
  std::reverse(found.begin(), found.end());
  return found;
}

const SessionInfo* FindSession(const std::vector<SessionInfo>& sessions, const std::string& id) {
  for (const SessionInfo& session : sessions)
    if (session.id == id) return &session;
  return nullptr;
}

void BoundSessions(const std::string& sessions, size_t keep, int64_t maxBytes) {
  const std::vector<SessionInfo> found = UnfinishedSessions(sessions);
  int64_t total = 0;
  // Walked newest first, and index 0 is always kept. With keep 3, sizes 10, 10, 10, 10 and
  // maxBytes 25, the totals are 10, 20, 30, 40, so the third and fourth are discarded.
  for (size_t i = 0; i < found.size(); ++i) {
    total += found[i].bytes;
    if (i > 0 && (i >= keep || total > maxBytes)) DiscardSession(found[i]);
  }
}

void DiscardSession(const SessionInfo& session) {
  // Removes the whole folder, journal included, with no check that the run has ended.
  QDir(QString::fromStdString(session.folder)).removeRecursively();
}

}  // namespace tavik
