#include "host/file/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "core/run_error.h"
#include "host/file/regular_file.h"

namespace tavik {

namespace {

// The file a write to path lands in: the end of a chain of links, so that
// the rename replaces the file and not the link.
std::string ResolveLinks(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;  // dangling: replace the link
  return resolved;
}

constexpr const char* kTemporaryMark = ".tavik-tmp-";

std::string TemporaryStem(const std::string& target) {
  return "." + NameOf(target) + kTemporaryMark;
}

// Opens a new, uniquely named hidden file beside target.
int CreateTemporary(const std::string& target, std::string& name, const FileOps& ops, mode_t mode) {
  std::random_device entropy;
  const std::string stem = FolderOf(target) + "/" + TemporaryStem(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(::getpid()) + "-" + std::to_string(entropy());
    const int fd =
        ops.create(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolder(const std::string& folder) {
  // The rename is done; a failure here cannot be undone, so it is not raised.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Whether this process may change the file: its mode must give the write
// permission that applies to us. Root is held to the mode too: a picture
// made read-only is not replaced behind its owner's back.
bool MayWrite(const std::string& path, const struct stat& st) {
  if (::geteuid() != 0) return ::access(path.c_str(), W_OK) == 0;
  return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Whether this process can make a file belong to owner and group: its own
// always, another's only with the right to change owners.
bool MayGiveOwner(uid_t owner, gid_t group) {
  if (owner == ::geteuid() && group == ::getegid()) return true;
  if (::geteuid() == 0) return true;
  if (owner != ::geteuid()) return false;
  // Our own file in another of our groups: fchown allows it.
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
  if (count > 0 && ::getgroups(count, groups.data()) != count) return false;
  for (gid_t g : groups)
    if (g == group) return true;
  return false;
}

// A process with this PID runs (or may: another user's answers EPERM).
bool ProcessRuns(long pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// The PID in "STEM<pid>-<n>", or 0 when the name is not of that form.
long TemporaryOwner(const std::string& name, const std::string& stem) {
  if (name.compare(0, stem.size(), stem) != 0) return 0;
  const std::string rest = name.substr(stem.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
  for (size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
  return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

// The whole content of fd, read from its start.
bool ReadAll(int fd, std::string& bytes) {
  char chunk[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<size_t>(got));
    at += got;
  }
}

bool WriteFromStart(int fd, std::string_view data,
                    const std::function<ssize_t(int, const void*, size_t)>& write) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

int FileOps::DefaultCreate(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

FileMode PrivateFileMode() { return FileMode{0600, ::geteuid(), ::getegid()}; }

AtomicFileWriter::AtomicFileWriter(const std::string& target, FileOps ops)
    : target_(ResolveLinks(target)), ops_(std::move(ops)) {
  RequireRegularOrNothing(target_);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !MayWrite(target_, existing))
    throw RunError(errors::PermissionDenied,
                   "Cannot write " + target_ + ": the file is read-only; it is left as it was");
  if (exists && existing.st_nlink > 1) {
    OpenInPlace(existing);
    return;
  }
  if (exists && !MayGiveOwner(existing.st_uid, existing.st_gid))
    throw RunError(errors::PermissionDenied,
                   "Cannot write " + target_ +
                       ": it belongs to another user, and replacing it would change its "
                       "owner; it is left as it was");
  if (!exists) {
    // A new file: who may read it is the user's umask's to say.
    fd_ = CreateTemporary(target_, temporary_, ops_, 0666);
    if (fd_ < 0) Fail(errno);
    return;
  }
  OpenTemporary(FileMode{existing.st_mode & 07777, existing.st_uid, existing.st_gid});
}

AtomicFileWriter::AtomicFileWriter(const std::string& target, FileMode mode, FileOps ops)
    : target_(target), ops_(std::move(ops)) {
  if (!MayGiveOwner(mode.owner, mode.group))
    throw RunError(errors::PermissionDenied,
                   "Cannot write " + target_ + ": it would belong to another user");
  OpenTemporary(mode);
}

// The temporary file is made readable by its owner only, and given its
// mode and owner before a byte is written: nobody else sees it meanwhile.
void AtomicFileWriter::OpenTemporary(const FileMode& mode) {
  fd_ = CreateTemporary(target_, temporary_, ops_, 0600);
  if (fd_ < 0) Fail(errno);
  const bool otherOwner = mode.owner != ::geteuid() || mode.group != ::getegid();
  if ((otherOwner && ::fchown(fd_, mode.owner, mode.group) != 0) || ::fchmod(fd_, mode.mode) != 0) {
    const int err = errno;
    Discard();
    ThrowSystemError(err, "Cannot write " + target_, "; nothing was written");
  }
}

// The file itself, opened without truncating it (for reading too, to put
// its bytes back should the write fail): nothing changes before Commit. It
// must still be the regular file that was looked at.
void AtomicFileWriter::OpenInPlace(const struct stat& looked) {
  fd_ = ::open(target_.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
  RequireRegularOpen(fd_, target_);
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0) Fail(errno);
  if (opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino)
    throw RunError(errors::BadFile,
                   "Cannot write " + target_ + ": it was replaced while it was being opened");
  inPlace_ = true;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void AtomicFileWriter::Write(std::string_view data) {
  if (inPlace_) {
    pending_.append(data);
    return;
  }
  while (!data.empty()) {
    const ssize_t written = ops_.write(fd_, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written == 0) Fail(ENOSPC);  // a regular file that takes nothing is full
    data.remove_prefix(static_cast<size_t>(written));
  }
}

void AtomicFileWriter::FinishTemporary() {
  if (ops_.fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
}

// Every byte is written from the start, the file cut to their length and
// flushed. Room is reserved first, so that a full disk mostly refuses before
// a byte changes; a write that fails midway puts the old bytes back.
void AtomicFileWriter::CommitInPlace() {
  std::string old;
  if (!ReadAll(fd_, old)) Fail(errno);
  const off_t size = static_cast<off_t>(pending_.size());
  if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    Fail(errno);
  if (WriteFromStart(fd_, pending_, ops_.write) && ::ftruncate(fd_, size) == 0 &&
      ops_.fsync(fd_) == 0) {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail(errno);
    committed_ = true;
    return;
  }
  const int err = errno;
  const bool restored = WriteFromStart(fd_, old, ::write) &&
                        ::ftruncate(fd_, static_cast<off_t>(old.size())) == 0 && ::fsync(fd_) == 0;
  ThrowSystemError(
      err, "Cannot write " + target_,
      restored ? "; the file on disk is unchanged" : "; the file could not be put back as it was");
}

void AtomicFileWriter::Commit() {
  if (inPlace_) return CommitInPlace();
  FinishTemporary();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  committed_ = true;
  SyncFolder(FolderOf(target_));
}

bool AtomicFileWriter::CommitIfAbsent() {
  FinishTemporary();
  // link() refuses an existing name, where rename() would replace it.
  if (::link(temporary_.c_str(), target_.c_str()) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) Fail(errno);
    struct stat st {};  // no hard links here: look, then rename
    if (::lstat(target_.c_str(), &st) == 0) return false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  } else {
    ::unlink(temporary_.c_str());
  }
  committed_ = true;
  SyncFolder(FolderOf(target_));
  return true;
}

void AtomicFileWriter::Fail(int err) const {
  ThrowSystemError(err, "Cannot write " + target_, "; the file on disk is unchanged");
}

void WriteFileAtomically(const std::string& target, std::string_view bytes, const FileOps& ops) {
  AtomicFileWriter writer(target, ops);
  writer.Write(bytes);
  writer.Commit();
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target), stem = TemporaryStem(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const long pid = TemporaryOwner(entry->d_name, stem);
    if (pid == 0 || ProcessRuns(pid)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace tavik
