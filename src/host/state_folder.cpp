/*
 * Resolves the per-user state folder from XDG_STATE_HOME or HOME and makes it. Missing parents get
 * mode 700, the final folder must be a real folder owned by the effective user, and looser modes
 * are cut to 700. Failures return an empty path, with the reason in why when given.
 */
#include "host/state_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {

namespace {

std::string StateBase() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // An empty or relative XDG value is ignored, as the base-directory rules say.
  if (state && state[0] == '/') return state;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return "";
  return std::string(home) + "/.local/state";
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// Makes `path` a real folder (not a link) of the user's; `mode` on creation.
bool EnsureFolder(const std::string& path, mode_t mode, std::string* why) {
  if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
    return Fail(why, "cannot create " + path + ": " + std::strerror(errno));
  struct stat st {};
  // lstat does not follow links, so a link to a folder fails the S_ISDIR check below.
  if (lstat(path.c_str(), &st) != 0)
    return Fail(why, "cannot read " + path + ": " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return Fail(why, path + " is not a folder");
  return true;
}

bool EnsureParents(const std::string& path, std::string* why) {
  // The search starts after the leading slash: for /a/b/tavik the prefixes /a and /a/b are made,
  // existing ones pass, and the last part is left to EnsureFolder.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return Fail(why, "cannot create " + part + ": " + std::strerror(errno));
  }
  return true;
}

}  // namespace

std::string StateFolderUnder(const std::string& base, std::string* why) {
  if (base.empty()) {
    Fail(why, "no state folder: neither XDG_STATE_HOME nor HOME is set");
    return "";
  }
  std::string folder = base + "/tavik";
  if (!EnsureParents(folder, why) || !EnsureFolder(folder, 0700, why)) return "";
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || st.st_uid != geteuid()) {
    Fail(why, folder + " belongs to another user");
    return "";
  }
  // Any group or other bit (mask 077) leads to chmod 700.
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    Fail(why, "cannot make " + folder + " private: " + std::strerror(errno));
    return "";
  }
  return folder;
}

std::string StateFolder(std::string* why) { return StateFolderUnder(StateBase(), why); }

}  // namespace tavik
