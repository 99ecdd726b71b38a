#pragma once
// Opening files for reading without surprises: only a regular file is
// opened, so a FIFO or a device named like a picture never blocks or
// triggers anything, and a failure is a RunError that names the file.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tavik {

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

// What the file system tells of a file's content: a file rewritten in place
// or replaced by another gets another stamp (the change time moves on every
// write and cannot be set back by a program).
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path now, or nothing when it cannot be looked at.
// "dir/photo.png" -> "dir" and "photo.png"; a bare name's folder is ".".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

std::optional<FileStamp> StampOf(const std::string& path);

// Opens path for reading if it is a regular file. Raises FileNotFound,
// PermissionDenied, BadFile (a folder, FIFO, device or socket) or
// DeviceIOError. The stamp, when asked for, is that of the opened file.
UniqueFd OpenRegularFile(const std::string& path, FileStamp* stamp = nullptr);

// Raises BadFile when what stands at path, links followed, is anything but
// a regular file: "Cannot write PATH: it is a FIFO, not a regular file".
// Nothing there, or a link to nothing, passes.
void RequireRegularOrNothing(const std::string& path);

// Whether fd is open on a regular file; raises BadFile naming path as
// RequireRegularOrNothing does when it is not.
void RequireRegularOpen(int fd, const std::string& path);

// A RunError for the system error err (an errno value) met while doing
// `action` ("Cannot read photo.png"), numbered by its kind; `aftermath`, if
// any, ends the message ("; the file is unchanged").
[[noreturn]] void ThrowSystemError(int err, const std::string& action,
                                   const std::string& aftermath = "");

}  // namespace tavik
