#pragma once
// Backups of a picture, beside it in its folder. "photo.backup.jpg" is the
// picture as Tavik first found it and is never replaced. Each later run that
// writes the picture keeps the version it found as "photo.backup-2.jpg",
// "photo.backup-3.jpg", ...: the newest kNumberedBackupsKept of those stay.
// A backup is made without following any link (a new file, then a rename
// that cannot replace an existing name), with the picture's own mode and
// owner.
#include <string>
#include <string_view>

#include "host/file/atomic_file.h"

namespace tavik {

constexpr int kNumberedBackupsKept = 5;

// "dir/photo.jpg" -> "dir/photo.backup.jpg"; "photo" -> "photo.backup".
std::string OriginalBackupPath(const std::string& picture);
// "dir/photo.jpg", 3 -> "dir/photo.backup-3.jpg".
std::string NumberedBackupPath(const std::string& picture, int number);

// Keeps bytes (a version of picture, whose file had the given mode) as its
// backup: the original backup when none exists yet, else the next numbered
// one, the oldest numbered ones beyond the kept count removed. Returns the
// path written; raises a RunError, leaving nothing behind, when it cannot.
std::string KeepBackup(std::string_view bytes, const FileMode& mode, const std::string& picture,
                       const FileOps& ops = {});

}  // namespace tavik
