#include "script/journal_rules.h"

#include <set>
#include <sys/stat.h>

namespace tavik {

namespace {

// The lines that paint or set what painting reads: the canvas, the palette,
// the tablet, the view, the pen and its feel, the waits between them.
const std::set<std::string>& PaintingCommands() {
  static const std::set<std::string> names = {
      "start", "client", "down",   "move",   "up",         "keydown",  "keyup",     "keypress",
      "paint", "close",  "screen", "tablet", "origin",     "packet",   "proximity", "press",
      "click", "drag",   "slider", "menu",   "hue",        "triangle", "palette",   "picker",
      "view",  "pen",    "feel",   "wait",   "stabiliser", "pressure"};
  return names;
}

// The host set-up lines that give a picture, selection or paper of the journal's own
// and no file to write back to.
const std::set<std::string>& HostLines() {
  static const std::set<std::string> names = {"new",       "picture", "paper",
                                              "selection", "tempdir", "backdrop"};
  return names;
}

std::string FileNameOf(const std::string& name) { return name.substr(name.rfind('/') + 1); }

}  // namespace

std::string RefusedInJournal(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const bool host = w[0] == "host" && w.size() > 1;
  if (host ? HostLines().count(w[1]) : PaintingCommands().count(w[0])) return "";
  const std::string command = host ? "host " + w[1] : w[0];
  return "a journal only paints, and '" + command +
         "' does more; a script may hold it (tavik --script FILE)";
}

std::string PictureInFolder(const std::string& name, const std::string& folder,
                            std::string& refused) {
  const std::string file = FileNameOf(name);
  if (file.empty() || file == "." || file == "..") {
    refused = "'" + name + "' names no picture in the journal's folder";
    return "";
  }
  const std::string beside = folder.empty() ? "." : folder;
  std::string path = beside.back() == '/' ? beside + file : beside + "/" + file;
  struct stat status {};
  const bool there = lstat(path.c_str(), &status) == 0;
  if (there && S_ISLNK(status.st_mode)) {
    refused = "the picture " + file + " in the journal's folder is a link";
    return "";
  }
  // A plain name that is missing is a picture the session lost: the replay
  // stops at its line.
  if (there || file == name) return path;
  refused = "the picture " + name + " is not in the journal's folder";
  return "";
}

}  // namespace tavik
