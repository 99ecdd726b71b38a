/*
 * Keeps earlier versions of a picture as files beside it, named from the picture's stem and
 * suffix. KeepBackup first tries the one unnumbered backup name. Failing that, it lists the folder
 * through BackupNumber and tries numbers above the highest found, each write committed only where
 * the name is still free. After a numbered backup lands, RemoveOldBackups deletes the lowest
 * numbers beyond kNumberedBackupsKept. The folder is listed anew for each step, so names made by
 * others in between are seen.
 */
#include "host/file/picture_backups.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/file/picture_file.h"
#include "host/file/regular_file.h"

namespace tavik {

namespace {

constexpr const char* kBackupMark = ".backup";

// The number N of a name "STEM.backup-N.EXT" of picture, or 0.
int BackupNumber(const std::string& name, const std::string& picture) {
  const std::string pictureName = NameOf(picture);
  const size_t suffix = SuffixStart(pictureName);
  // For picture "dir/photo.jpg" the head is "photo.backup-" and the tail ".jpg", so the name
  // "photo.backup-12.jpg" leaves the digits "12" and gives 12.
  const std::string head = pictureName.substr(0, suffix) + kBackupMark + "-";
  const std::string tail = pictureName.substr(suffix);
  // The name must be longer than head and tail together, so at least one character sits between
  // them and digits[0] below exists.
  if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return 0;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  // Six digits at most keeps atoi inside int. A leading zero is refused, so "photo.backup-02.jpg"
  // is not taken as 2 and each number matches exactly the name NumberedBackupPath makes.
  if (digits.size() > 6 || digits[0] == '0') return 0;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::atoi(digits.c_str());
}

// The numbers of the picture's numbered backups in its folder, in order.
std::vector<int> NumberedBackups(const std::string& picture) {
  std::vector<int> numbers;
  DIR* dir = ::opendir(FolderOf(picture).c_str());
  if (dir == nullptr) return numbers;
  while (const dirent* entry = ::readdir(dir))
    if (const int n = BackupNumber(entry->d_name, picture)) numbers.push_back(n);
  ::closedir(dir);
  // Ascending, so back() is the highest number and the front entries are the oldest backups.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Writes bytes at exactly path unless that name is taken.
bool WriteIfAbsent(std::string_view bytes, const FileMode& mode, const std::string& path,
                   const FileOps& ops) {
  AtomicFileWriter writer(path, mode, ops);
  writer.Write(bytes);
  return writer.CommitIfAbsent();
}

// Only regular files are removed: a link or folder of that name is not ours.
void RemoveOldBackups(const std::string& picture) {
  const std::vector<int> numbers = NumberedBackups(picture);
  // With 7 numbered backups and 5 kept, excess is 2, so numbers[0] and numbers[1] are removed.
  const size_t excess =
      numbers.size() > size_t{kNumberedBackupsKept} ? numbers.size() - kNumberedBackupsKept : 0;
  for (size_t i = 0; i < excess; ++i) {
    const std::string path = NumberedBackupPath(picture, numbers[i]);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

}  // namespace

std::string OriginalBackupPath(const std::string& picture) {
  const size_t suffix = SuffixStart(picture);
  return picture.substr(0, suffix) + kBackupMark + picture.substr(suffix);
}

std::string NumberedBackupPath(const std::string& picture, int number) {
  const size_t suffix = SuffixStart(picture);
  return picture.substr(0, suffix) + kBackupMark + "-" + std::to_string(number) +
         picture.substr(suffix);
}

std::string KeepBackup(std::string_view bytes, const FileMode& mode, const std::string& picture,
                       const FileOps& ops) {
  std::string original = OriginalBackupPath(picture);
  // The unnumbered backup is written only once. The stat check skips a name already in use, and
  // the commit still refuses if that name appears before it lands.
  if (!NameTaken(original) && WriteIfAbsent(bytes, mode, original, ops)) return original;
  const std::vector<int> numbers = NumberedBackups(picture);
  // Numbering starts at 2 because the unnumbered backup counts as the first.
  int next = numbers.empty() ? 2 : numbers.back() + 1;
  constexpr int kAttempts = 100;
  // Tries 100 consecutive numbers: with 4 as the highest found, it tries 5 through 104 before
  // giving up.
  for (int attempt = 0; attempt < kAttempts; ++attempt, ++next) {
    std::string path = NumberedBackupPath(picture, next);
    if (NameTaken(path) || !WriteIfAbsent(bytes, mode, path, ops)) continue;
    // Pruning follows only a numbered write. The unnumbered backup has no "-N" in its name, so
    // BackupNumber never matches it and it is never removed.
    RemoveOldBackups(picture);
    return path;
  }
  throw RunError(errors::DeviceIOError,
                 "Cannot keep a backup of " + picture + ": every backup name tried is taken");
}

}  // namespace tavik
