#include "journal/session_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/run_error.h"
#include "host/file/atomic_file.h"
#include "host/file/picture_file.h"
#include "host/image_planes.h"
#include "journal/background_sync.h"

namespace tavik {

const char* const kJournalFileName = "journal.tavik";
const char* const kJournalMagic = "# Tavik session journal";

namespace {

std::string Why(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// A new folder named after the time and the process, never one that exists.
std::string MakeSessionFolder(const std::string& sessions) {
  if (mkdir(sessions.c_str(), 0700) != 0 && errno != EEXIST)
    throw RunError(errors::PermissionDenied, Why("create", sessions));
  const std::string stem = sessions + "/" +
                           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString() +
                           "-" + std::to_string(getpid());
  for (int n = 0;; ++n) {
    std::string folder = n == 0 ? stem : stem + "-" + std::to_string(n);
    if (mkdir(folder.c_str(), 0700) == 0) return folder;
    if (errno != EEXIST || n > 100) throw RunError(errors::PermissionDenied, Why("create", folder));
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= size_t(done);
  }
  return true;
}

// A folder's entry is durable once the folder itself is synced.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

// The working planes, alpha too where the picture has it: a kept PNG with
// alpha gives all four planes back exactly, colours under transparency too.
QImage ImageOf(const CanvasPlanes& p) {
  return ImageFromPlanes(p.RPlane, p.GPlane, p.BPlane, p.WorkingAlpha());
}

// Fast compression: a big picture is kept in well under a second. Only
// its user may read it, as the journal.
std::string SavePng(const QImage& image, const std::string& path) {
  const QByteArray bytes = EncodePicture(image, "png");
  AtomicFileWriter writer(path, PrivateFileMode());
  writer.Write(std::string_view(bytes.constData(), size_t(bytes.size())));
  writer.Commit();
  return path;
}

}  // namespace

SessionJournal::SessionJournal(const std::string& sessionsFolder, const std::string& picture,
                               GimpPlace gimp)
    : folder_(MakeSessionFolder(sessionsFolder)), picture_(picture), gimp_(gimp) {
  const std::string path = JournalPath();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) throw RunError(errors::PermissionDenied, Why("create", path));
  // A live run holds its journal locked: recovery leaves it alone.
  flock(fd_, LOCK_EX | LOCK_NB);
  sync_ = std::make_unique<BackgroundSync>(fd_);
  // Percent-encoded byte for byte: a name that is not UTF-8 comes back whole.
  const QByteArray name = QByteArray::fromStdString(picture).toPercentEncoding("/");
  Add(std::string(kJournalMagic) + ": replay it with tavik --replay, or run it with --script");
  Add("# picture: " + name.toStdString());
  if (gimp.InGimp())
    Add("# gimp: image " + std::to_string(gimp.image) + " layer " + std::to_string(gimp.layer));
  Add("# started: " + QDateTime::currentDateTime().toString(Qt::ISODate).toStdString());
  Commit();
  SyncFolder(folder_);
  SyncFolder(sessionsFolder);
  seen.time = std::chrono::steady_clock::now();
}

SessionJournal::~SessionJournal() {
  WaitForStartPicture();
  if (fd_ < 0) return;
  Write();
  sync_.reset();
  ::close(fd_);
}

std::string SessionJournal::Id() const {
  return QFileInfo(QString::fromStdString(folder_)).fileName().toStdString();
}

// The backdrop's sides as pictures to keep, their names in the folder
// ("none" for a side without one), and its line.
struct SessionJournal::BackdropPictures {
  std::array<QImage, 2> images;
  std::array<std::string, 2> names{"none", "none"};
  std::string line;
  void Save(const std::string& folder) const {
    for (size_t i = 0; i < 2; ++i)
      if (names[i] != "none") SavePng(images[i], folder + "/" + names[i]);
  }
};

SessionJournal::BackdropPictures SessionJournal::BackdropPicturesOf(const Backdrop& backdrop) {
  BackdropPictures kept;
  if (backdrop.Empty()) return kept;
  const std::string n = std::to_string(pictures_++);
  const std::array<const std::array<Plane, 4>*, 2> sides = {&backdrop.under, &backdrop.over};
  for (size_t i = 0; i < 2; ++i) {
    const std::array<Plane, 4>& side = *sides[i];
    if (side[0].Empty()) continue;
    kept.images[i] =
        ImageFromPlanes(side[0], side[1], side[2], side[3].Empty() ? nullptr : &side[3]);
    kept.names[i] = (i == 0 ? "under-" : "over-") + n + ".png";
  }
  char opacity[32];
  std::snprintf(opacity, sizeof opacity, "%.9g", double(backdrop.look.opacity));
  kept.line = "host backdrop " + kept.names[0] + " " + kept.names[1] + " " +
              LayerMixName(backdrop.look) + " " + opacity;
  return kept;
}

std::string SessionJournal::KeepBackdrop(const Backdrop& backdrop) {
  if (backdrop.Empty()) return std::exchange(backdropKept_, false) ? "host backdrop none" : "";
  try {
    const BackdropPictures kept = BackdropPicturesOf(backdrop);
    kept.Save(folder_);
    backdropKept_ = true;
    return kept.line;
  } catch (const std::exception& error) {
    messages->Note(std::string("The backdrop is not kept in the session journal (") + error.what() +
                   "); a replay shows the painting without it.");
    return "";
  }
}

// The start's picture is compressed on a thread of its own (a big one takes
// a second or more), the backdrop's with it; the first press waits for
// them, and a run that ends before they were kept leaves a folder that is
// not offered.
void SessionJournal::Begin(const CanvasPlanes& planes, const std::vector<std::string>& setUp) {
  for (const std::string& line : setUp) Add(line);
  const QImage start = ImageOf(planes);
  const std::string path = folder_ + "/" + NextName("start");
  const BackdropPictures backdrop = BackdropPicturesOf(planes.backdrop);
  const std::string folder = folder_;
  startPicture_ = std::async(std::launch::async, [start, path, backdrop, folder] {
    SavePng(start, path);
    backdrop.Save(folder);
  });
  if (!backdrop.line.empty()) Add(backdrop.line);
  backdropKept_ = !backdrop.line.empty();
  Add("host picture " + KeptName(path));
  Add(KeepSelection(planes));
  Add(KeepPaper(planes));
  Add("start");
  CommitSoon();
  seen.time = std::chrono::steady_clock::now();
}

void SessionJournal::WaitForStartPicture() {
  if (!startPicture_.valid()) return;
  try {
    startPicture_.get();
  } catch (const std::exception& error) {
    GiveUp(std::string("the start's picture could not be kept: ") + error.what());
  }
}

void SessionJournal::Add(const std::string& line) {
  if (fd_ < 0) return;
  if (line.rfind("up ", 0) == 0) stroked_ = true;
  held_ += line;
  held_ += '\n';
}

// A journal that cannot be written is said once; the run goes on without it.
void SessionJournal::GiveUp(const std::string& why) {
  if (fd_ < 0) return;
  messages->Tell("The session journal stops (" + why +
                 "); this run goes on without one, so a crash would lose the painting since the "
                 "last send.");
  sync_.reset();
  ::close(fd_);
  fd_ = -1;
  held_.clear();
}

void SessionJournal::Write() {
  if (held_.empty() || fd_ < 0) return;
  if (!WriteAll(fd_, held_.data(), held_.size())) return GiveUp(Why("write", JournalPath()));
  held_.clear();
  written_ = true;
}

void SessionJournal::Commit() {
  WaitForStartPicture();
  Write();
  if (fd_ >= 0) fdatasync(fd_);
  written_ = false;
}

void SessionJournal::CommitSoon() {
  Write();
  if (sync_) sync_->Request();
  written_ = false;
}

void SessionJournal::CommitWritten() {
  WaitForStartPicture();
  if (written_ || !held_.empty()) CommitSoon();
  if (sync_) sync_->WaitDone();
}

std::string SessionJournal::NextName(const char* stem) {
  const int n = pictures_++;
  return n == 0 ? std::string(stem) + ".png" : std::string(stem) + "-" + std::to_string(n) + ".png";
}

std::string SessionJournal::KeepPlanes(const CanvasPlanes& p, const std::string& name) {
  return SavePng(ImageOf(p), folder_ + "/" + name);
}

// The journal names its pictures by their names in its own folder: a
// folder's path may hold blanks, which a script line cannot.
std::string SessionJournal::KeptName(const std::string& path) const {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// The start's picture must be kept (Begin raises); a later one that cannot
// be kept ends the journal, not the run.
std::string SessionJournal::KeepPicture(const CanvasPlanes& planes) {
  try {
    return "host picture " + KeptName(KeepPlanes(planes, NextName("get")));
  } catch (const std::exception& error) {
    GiveUp(error.what());
    return "";
  }
}

// The selection's values as a grey picture, beside the pictures.
std::string SessionJournal::KeepSelection(const CanvasPlanes& p) {
  if (p.Selection.Empty()) return "host selection none";
  try {
    QImage grey(p.Selection.width, p.Selection.height, QImage::Format_Grayscale8);
    if (grey.isNull())
      throw RunError(errors::OutOfMemory, "Out of memory while keeping the selection");
    for (int32_t y = 0; y < p.Selection.height; ++y)
      std::memcpy(grey.scanLine(y), p.Selection.Row(y), size_t(p.Selection.width));
    return "host selection " + KeptName(SavePng(grey, folder_ + "/" + NextName("selection")));
  } catch (const std::exception& error) {
    GiveUp(error.what());
    return "";
  }
}

std::string SessionJournal::KeepPaper(const CanvasPlanes& planes) {
  try {
    return PaperLine(planes);
  } catch (const std::exception& error) {
    if (pictures_ <= 1) throw;
    GiveUp(error.what());
    return "";
  }
}

std::string SessionJournal::PaperLine(const CanvasPlanes& p) {
  if (p.PaperWidth <= 0 || p.PaperHeight <= 0) return "host paper none";
  QImage grey(p.PaperWidth, p.PaperHeight, QImage::Format_Grayscale8);
  if (grey.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while keeping the paper");
  for (int32_t y = 0; y < p.PaperHeight; ++y)
    std::memcpy(grey.scanLine(y), p.PaperTexture.Row(y), size_t(p.PaperWidth));
  const std::string name = folder_ + "/paper-" + std::to_string(pictures_++) + ".png";
  return "host paper " + KeptName(SavePng(grey, name));
}

std::string SessionJournal::Rescue(const CanvasPlanes& planes) {
  Commit();
  return KeepPlanes(planes, "rescue.png");
}

namespace {

// The journal as a script at `target`, its pictures beside it as
// TARGET.NAME (blanks and # in TARGET's name made _ in theirs), its
// picture named by its file name alone.
void CopyAsScript(const std::string& folder, const std::string& journal,
                  const std::string& target) {
  QFile in(QString::fromStdString(journal));
  if (!in.open(QIODevice::ReadOnly)) throw RunError(errors::FileNotFound, Why("read", journal));
  const QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
  const QFileInfo base(QString::fromStdString(target));
  QString stem = base.fileName();
  stem.replace(QRegularExpression("[\\s#]"), "_");
  const QDir source(QString::fromStdString(folder));
  QStringList copied;
  for (QString line : lines) {
    // A recording is shared: it names the picture without its folders.
    if (line.startsWith("# picture: ")) {
      const QString name = line.mid(11);
      line = "# picture: " + name.mid(name.lastIndexOf('/') + 1);
    }
    QStringList words = line.split(' ');
    const bool picture = words.size() == 3 && words[0] == "host" &&
                         (words[1] == "picture" || words[1] == "paper" || words[1] == "selection");
    const bool backdrop = words.size() == 6 && words[0] == "host" && words[1] == "backdrop";
    for (int i = 2; i < (backdrop ? 4 : picture ? 3 : 2); ++i) {
      if (!source.exists(words[i]) || words[i].contains('/')) continue;
      const QString copy = stem + "." + words[i];
      const std::optional<QByteArray> bytes =
          ReadFileIfPresent(source.filePath(words[i]).toStdString());
      if (bytes)
        WriteFileAtomically(base.dir().filePath(copy).toStdString(),
                            std::string_view(bytes->constData(), size_t(bytes->size())));
      words[i] = copy;
    }
    if (picture || backdrop) line = words.join(' ');
    copied << line;
  }
  const QByteArray script = copied.join('\n').toUtf8();
  WriteFileAtomically(target, std::string_view(script.constData(), size_t(script.size())));
}

}  // namespace

void SessionJournal::Finish(bool clean) {
  if (finished_) return;
  finished_ = true;
  Commit();
  if (!recordTo.empty()) {
    try {
      CopyAsScript(folder_, JournalPath(), recordTo);
      messages->Note("The run is recorded in " + recordTo);
    } catch (const std::exception& error) {
      messages->Tell(std::string("The run could not be recorded in ") + recordTo + " (" +
                     error.what() + ").");
    }
  }
  if (!clean) return;
  sync_.reset();
  ::close(fd_);
  fd_ = -1;
  QDir(QString::fromStdString(folder_)).removeRecursively();
}

}  // namespace tavik
