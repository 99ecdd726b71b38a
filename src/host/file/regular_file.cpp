/*
 * Wraps stat, open and fstat so that only regular files are opened or written over, and turns
 * errno values into RunErrors whose messages name the path. OpenRegularFile checks the path with
 * stat and opens it non-blocking. It then checks the open descriptor again with fstat and switches
 * blocking back on, taking the stamp from that fstat. UniqueFd owns the descriptor and closes it
 * when destroyed or assigned over.
 */
#include "host/file/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/run_error.h"

namespace tavik {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // The self check keeps x = std::move(x) from closing the descriptor it then keeps.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::Release() {
  // The caller now owns the descriptor; this object holds -1 and closes nothing.
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

namespace {

int64_t Nanoseconds(const timespec& t) {
  // 2 seconds and 5 nanoseconds give 2000000005.
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp StampFrom(const struct stat& st) {
  // Device and inode tell which file it is; size and the two times tell whether its content moved
  // on.
  return FileStamp{st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim),
                   Nanoseconds(st.st_ctim)};
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

void RequireRegular(const struct stat& st, const std::string& path,
                    const char* action = "Cannot read ") {
  if (!S_ISREG(st.st_mode))
    throw RunError(errors::BadFile,
                   action + path + ": it is " + KindOf(st.st_mode) + ", not a regular file");
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampFrom(st);
}

UniqueFd OpenRegularFile(const std::string& path, FileStamp* stamp) {
  const std::string action = "Cannot read " + path;
  // Look before opening: opening some devices has effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) throw RunError(errors::FileNotFound, action + ": there is no such file");
    ThrowSystemError(errno, action);
  }
  RequireRegular(st, path);
  // Non-blocking, so that a FIFO swapped in after the look cannot hang us.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.Valid()) ThrowSystemError(errno, action);
  // The descriptor is checked again because the path may name another file now than when stat ran.
  if (::fstat(fd.Get(), &st) != 0) ThrowSystemError(errno, action);
  RequireRegular(st, path);
  // O_NONBLOCK served only the open, so it is cleared for later reads.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    ThrowSystemError(errno, action);
  // The stamp comes from fstat on the open descriptor, so it describes the file actually opened.
  if (stamp) *stamp = StampFrom(st);
  return fd;
}

void RequireRegularOrNothing(const std::string& path) {
  struct stat st {};
  // Any stat failure, such as nothing at the path or a dangling link, passes without raising.
  if (::stat(path.c_str(), &st) == 0) RequireRegular(st, path, "Cannot write ");
}

void RequireRegularOpen(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowSystemError(errno, "Cannot write " + path);
  RequireRegular(st, path, "Cannot write ");
}

void ThrowSystemError(int err, const std::string& action, const std::string& aftermath) {
  // Any errno not listed below stays DeviceIOError; for example, EROFS becomes PermissionDenied.
  int number = errors::DeviceIOError;
  switch (err) {
    case ENOENT:
    case ENOTDIR: number = errors::PathNotFound; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: number = errors::DiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS: number = errors::PermissionDenied; break;
    default: break;
  }
  // The message is the action, a colon, the system's text for err, then the aftermath.
  throw RunError(number, action + ": " + std::strerror(err) + aftermath);
}

std::string FolderOf(const std::string& path) {
  // "a/b/c.png" gives "a/b", "/c.png" gives "/", and "dir/" gives "dir".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a/b/c.png" gives "c.png", a bare name is returned whole, and "dir/" gives "".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tavik
