#pragma once
// Writing a file so that whoever reads it sees the old content whole or the
// new content whole, never a mix or a truncated file: the bytes go to a
// temporary file in the same folder, every byte count is checked, the file
// is flushed to the disk and closed, and only then renamed over the target.
// On any failure the temporary file is removed and the old file stays.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavik {

// The system calls whose failures decide whether a write is whole. Tests
// pass failing ones to play a full disk, a failing flush or a folder that
// refuses new files.
struct FileOps {
  std::function<ssize_t(int fd, const void* data, size_t size)> write = ::write;
  std::function<int(int fd)> fsync = ::fsync;
  // Creates the temporary file (open with O_CREAT | O_EXCL).
  std::function<int(const char* path, int flags, mode_t mode)> create = DefaultCreate;

  static int DefaultCreate(const char* path, int flags, mode_t mode);
};

// Who may read a file and whose it is.
struct FileMode {
  mode_t mode = 0600;  // permission bits
  uid_t owner = 0;
  gid_t group = 0;
};

// A file only this process's user may read: rescue copies.
FileMode PrivateFileMode();

class AtomicFileWriter {
 public:
  // Creates the temporary file beside target. A target that is a symbolic
  // link is written through to the file it names; one that exists but is
  // not a regular file, or that its user may not write (read-only mode,
  // even for root), is refused before anything is created. The new file
  // takes the old one's mode and owner; where the owner cannot be kept the
  // write is refused and nothing is left behind. A file with other hard
  // links is rewritten in place instead, so that every name of it shows the
  // new content (as text editors do): Commit writes it from the start and
  // flushes it, and a write that fails midway puts the old bytes back.
  explicit AtomicFileWriter(const std::string& target, FileOps ops = {});
  // A new file of the given mode and owner (a backup takes its picture's),
  // at exactly target: no link there is ever followed, and no file there is
  // looked at; CommitIfAbsent never replaces one. Where the owner cannot be
  // given, the write is refused and nothing is left behind.
  AtomicFileWriter(const std::string& target, FileMode mode, FileOps ops = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Writes all of data, or raises a RunError.
  void Write(std::string_view data);
  // Flushes, closes and renames over the target.
  void Commit();
  // The same, but only when no file of the target's name exists yet;
  // returns false, writing nothing, when one does.
  bool CommitIfAbsent();

  const std::string& Target() const { return target_; }

 private:
  void OpenTemporary(const FileMode& mode);
  void OpenInPlace(const struct stat& looked);
  void CommitInPlace();
  void FinishTemporary();
  void Discard();
  [[noreturn]] void Fail(int err) const;

  std::string target_;
  std::string temporary_;
  FileOps ops_;
  int fd_ = -1;
  bool committed_ = false;
  bool inPlace_ = false;
  std::string pending_;  // what an in-place write puts in the file
};

void WriteFileAtomically(const std::string& target, std::string_view bytes,
                         const FileOps& ops = {});

// Removes the temporary files that writes of target left behind when their
// process died (".NAME.tavik-tmp-PID-N" beside it, PID no longer running).
void RemoveStaleTemporaries(const std::string& target);

}  // namespace tavik
