// A session folder a run left behind, as recovery loads it: the folder
// found and its journal's header read, the journal read up to its damage
// and replayed, through the pictures the folder keeps, onto a new picture
// of the start's size (as when the painted file is gone); then the
// painting taken as a time-lapse's last frame.
//
// An input is the folder's files one after another: the journal, then for
// each picture a line "%%file NAME" and the picture's bytes, NAME being a
// kept picture's: start.png, paper-1.png, get-2.png, ... (fuzz/corpus/session/
// has some).
//
// The replay runs in a folder of the fuzzer's own, and a line naming a
// path outside it is left out: a journal's lines may name any file, and
// the fuzzer must write nowhere else.
#include <QDir>
#include <QImageReader>
#include <QList>
#include <QRegularExpression>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_support.h"
#include "host/file/file_host.h"
#include "host/image_planes.h"
#include "journal/session_folders.h"
#include "journal/session_host.h"
#include "journal/session_journal.h"
#include "script/journal_replay.h"
#include "script/script_session.h"

namespace {

constexpr char kFileMark[] = "\n%%file ";

// The names a session folder gives its pictures, and no path.
bool IsPictureName(const QByteArray& name) {
  static const QRegularExpression kept("^(start|[a-z]+-[0-9]{1,6})\\.png$");
  return kept.match(QString::fromLatin1(name)).hasMatch();
}

// Lays the input out as the folder's files; false when it names a file the
// folder would not hold.
bool LayOut(const QByteArray& input, const QString& folder) {
  QList<QByteArray> parts;
  qsizetype at = 0;
  for (qsizetype mark; (mark = input.indexOf(kFileMark, at)) >= 0; at = mark + 1)
    parts << input.mid(at, mark - at + 1);
  parts << input.mid(at);
  const std::string base = folder.toStdString() + "/";
  if (!tavik::fuzz::WriteBytes(base + tavik::kJournalFileName, parts[0])) return false;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QByteArray& part = parts[i];
    const qsizetype nameStart = qsizetype(sizeof kFileMark) - 2;  // past the newline and mark
    const qsizetype nameEnd = part.indexOf('\n', nameStart);
    if (nameEnd < 0) return false;
    const QByteArray name = part.mid(nameStart, nameEnd - nameStart);
    const QByteArray bytes = part.mid(nameEnd + 1);
    if (!IsPictureName(name) || !tavik::fuzz::SmallEnoughToDecode(bytes)) return false;
    if (!tavik::fuzz::WriteBytes(base + name.toStdString(), bytes)) return false;
  }
  return true;
}

bool NamesAPathOutside(const tavik::ScriptLine& line, const std::string& folder) {
  const std::vector<std::string>& w = line.words;
  const bool keptPicture =
      w.size() == 3 && w[0] == "host" && (w[1] == "picture" || w[1] == "paper");
  for (const std::string& word : w) {
    if (word == ".." || word.find('/') == std::string::npos) continue;
    if (!keptPicture || word.rfind(folder + "/", 0) != 0 || word.find("/..") != std::string::npos)
      return true;
  }
  return false;
}

void Replay(const tavik::SessionInfo& session, const std::string& work) {
  tavik::JournalRead read = tavik::ReadJournal(tavik::JournalFileOf(session.folder));
  std::erase_if(read.lines, [&](const tavik::ScriptLine& line) {
    return NamesAPathOutside(line, session.folder);
  });
  const QSize size = QImageReader(QString::fromStdString(tavik::StartPictureOf(read))).size();
  tavik::SessionOptions options;
  options.givenHost = [&] {
    return tavik::FileHost::CreateNewFile(work, size.isValid() ? size.width() : 64,
                                          size.isValid() ? size.height() : 48);
  };
  std::ostringstream printed;
  tavik::ScriptSession replay(printed, nullptr, nullptr, std::move(options));
  tavik::ReplayLines(replay, read.lines);
  if (!replay.Form()) return;
  // Then a time-lapse takes the painting as its last frame, and recovery
  // hands the host its own picture back for the painter to go on.
  const tavik::CanvasPlanes& p = replay.CurrentRun().planes;
  tavik::ImageFromPlanes(p.RPlane, p.GPlane, p.BPlane, p.WorkingAlpha());
  replay.Host()->GiveHostsOwn();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavik::fuzz::StartQt(true);
  return chdir(tavik::fuzz::WorkFolder().c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString work = QString::fromStdString(tavik::fuzz::WorkFolder());
  const QString sessions = work + "/sessions";
  QDir(sessions).removeRecursively();
  const QString folder = sessions + "/20260101-120000-1";
  if (!QDir().mkpath(folder)) return 0;
  if (LayOut(tavik::fuzz::BytesOf(data, size), folder))
    for (const tavik::SessionInfo& session : tavik::UnfinishedSessions(sessions.toStdString()))
      Replay(session, work.toStdString());
  // What the replay wrote (its new picture, saved frames) goes with it.
  for (const QString& name : QDir(work).entryList(QDir::Files)) QDir(work).remove(name);
  return 0;
}
