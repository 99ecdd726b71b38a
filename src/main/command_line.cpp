/*
 * Turns the program's arguments into one CommandLine in a single pass over argv. Each word is
 * taken as a flag, as an option with the next word as its value (file names through a table,
 * numbers through TakeNumberOption), or as the image's name. The first bad word ends the parse
 * with no result and a message in `error`. Once every word has been read, the options that only
 * --script uses are checked, and the modes are checked to be at most one.
 */
#include "main/command_line.h"

#include <cstdlib>
#include <cstring>

namespace tavik {

const char* const kVersion = TAVIK_VERSION;

const char* const kUsage =
    "usage: tavik [--paper FILE] [--wallpaper FILE] [--] [IMAGE]\n"
    "       tavik --script FILE [--trace FILE] [--host-log FILE] [--bench] [--journal]\n"
    "       tavik --recover [ID]\n"
    "       tavik --replay JOURNAL [--speed X]\n"
    "       tavik --timelapse JOURNAL OUT [--size WxH] [--hold SECONDS] [--with-undone]\n"
    "                         [--format mp4|webm|gif] [--frames] [--every N]\n"
    "\n"
    "Paints on the picture file IMAGE and writes it back when the window closes;\n"
    "without IMAGE a new white 800 x 600 picture is made in a new file here.\n"
    "  --paper FILE      paper grain from a picture file (its grey values)\n"
    "  --wallpaper FILE  picture tiled behind the tool palette\n"
    "  --script FILE     runs a session script without a person at the screen: a\n"
    "                    text file of at most 64 MiB, its lines at most 64 KiB each\n"
    "  --trace FILE      with --script: one line per stamp and wallpaper tile\n"
    "  --host-log FILE   with --script: one line per call on the host\n"
    "  --bench           with --script: timings of each kind of command\n"
    "  --journal         with --script: keeps a session journal as a painting run does\n"
    "  --record FILE     keeps the run's journal in FILE as a session script, with\n"
    "                    the pictures it names beside it (for a bug report)\n"
    "  --recover [ID]    lists the paintings a run left unsaved, or recovers one:\n"
    "                    its journal is replayed with its undo history\n"
    "  --replay JOURNAL  shows a recorded session as it was painted; JOURNAL names\n"
    "                    a session's folder or its journal.tavik\n"
    "  --speed X         with --replay: X times as fast (0: no waiting)\n"
    "  --timelapse JOURNAL OUT  a video of the painting stroke by stroke: OUT is the\n"
    "                    file (or a folder, to hold timelapse.mp4); needs ffmpeg.\n"
    "                    30 frames a second, a frame per finished stroke, or per N\n"
    "                    strokes when more than fit into 60 s with the hold (N the\n"
    "                    fewest that fit); a stroke that changes nothing visible at\n"
    "                    the video's size makes no frame; strokes later undone are\n"
    "                    left out\n"
    "  --size WxH        with --timelapse: fitted into W x H pixels, even numbers\n"
    "                    (1920x1080 unless given); a smaller picture keeps its size\n"
    "  --hold SECONDS    with --timelapse: how long the finished painting stays (3)\n"
    "  --with-undone     with --timelapse: strokes later undone are filmed too\n"
    "  --format F        with --timelapse: mp4 (H.264, the default), webm or gif;\n"
    "                    OUT's suffix chooses when not given\n"
    "  --frames          with --timelapse: PNG frames in the folder OUT in place of\n"
    "                    a video (no ffmpeg needed), each frame once\n"
    "  --every N         with --timelapse: a frame per N strokes\n"
    "  --version         prints the version\n"
    "  --help            prints this text\n"
    "  --                ends the options: a picture named -x.png is `tavik -- -x.png`\n"
    "\n"
    "On the canvas:\n"
    "  drag, left or right button  paints\n"
    "  Shift+Ctrl+left drag        pans; middle drag and Space+left drag too\n"
    "  Shift+Ctrl+right drag       zooms about the picture's centre\n"
    "  wheel, Shift+wheel          scroll up and down, left and right\n"
    "  Ctrl+wheel                  zooms in or out by a quarter about the pointer\n"
    "  Ctrl+= and Ctrl+-           zoom in or out by a quarter\n"
    "  hold , (comma) and click    picks the colour under the pointer\n"
    "  u or Ctrl+Z                 undoes the last change\n"
    "  Ctrl+Y or Ctrl+Shift+Z      redoes what was undone\n"
    "  [ and ]                     make the brush smaller or larger\n"
    "  M                           mirrors the view left-right, and back\n"
    "  4 and 6                     rotate the view by 15 degrees left or right\n"
    "  5                           puts the view straight again\n"
    "  Shift+Space+left drag       rotates the view freely\n"
    "  B                           hides GIMP's other layers around the layer, and shows them\n"
    "Keys typed while the tool palette is in front act on the canvas.\n";

namespace {

// Gives false on any malformed value without touching `line`. For --size, `line` is only set once
// both sides pass, and the other options store their value only after it has passed every check.
bool TakeNumberOption(const std::string& name, const std::string& value, CommandLine& line) {
  char* end = nullptr;
  if (name == "--size") {
    const long w = std::strtol(value.c_str(), &end, 10);
    // At least one digit is needed before the lowercase 'x'.
    if (end == value.c_str() || *end != 'x') return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    // Even sides: a video's colour planes are half the size each way.
    if (end == rest || *end || w < 2 || h < 2 || w > 16384 || h > 16384 || w % 2 || h % 2)
      return false;
    line.frameWidth = int(w);
    line.frameHeight = int(h);
    return true;
  }
  const double number = std::strtod(value.c_str(), &end);
  // The negated comparison also rejects NaN, which strtod reads from "nan"; "inf" fails on the
  // upper bound, and trailing characters such as "2s" fail on *end.
  if (end == value.c_str() || *end || !(number >= 0) || number > 1e6) return false;
  if (name == "--speed") line.speed = number;
  else if (name == "--hold") line.hold = number;
  else if (number < 1 || number != int(number)) return false;
  else line.every = int(number);
  return true;
}

}  // namespace

// Returns nothing as soon as one word is bad, with `error` describing it; `error` is left alone
// when a CommandLine is returned.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine line;
  struct Valued {
    const char* name;
    std::string* target;
  };
  // Each of these takes the next word as its value whatever it looks like, even one starting with
  // '-'; given twice, the later value wins.
  const Valued valued[] = {{"--paper", &line.paper},      {"--wallpaper", &line.wallpaper},
                           {"--script", &line.script},    {"--trace", &line.trace},
                           {"--host-log", &line.hostLog}, {"--record", &line.record},
                           {"--replay", &line.replay}};
  bool optionsEnded = false;  // after "--" every word is the image's name
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A word of one character, such as "-", or any word not starting with '-' is the image's name,
    // as is every word after "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (arg.empty()) {
        error = "the image's name is empty";
        return std::nullopt;
      }
      if (!line.image.empty()) {
        error = "only one image can be named";
        return std::nullopt;
      }
      line.image = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    if (arg == "--version") {
      line.version = true;
      continue;
    }
    if (arg == "--bench" || arg == "--journal") {
      (arg == "--bench" ? line.bench : line.journal) = true;
      continue;
    }
    if (arg == "--frames" || arg == "--with-undone") {
      (arg == "--frames" ? line.frames : line.withUndone) = true;
      continue;
    }
    if (arg == "--format") {
      // With no word after --format the empty name fails the check below.
      const std::string format = i + 1 < argc ? argv[++i] : "";
      if (format != "mp4" && format != "webm" && format != "gif") {
        error = "--format needs mp4, webm or gif";
        return std::nullopt;
      }
      line.format = format;
      continue;
    }
    if (arg == "--recover") {
      line.recover = true;
      // The ID is optional: a word that is no option.
      if (i + 1 < argc && argv[i + 1][0] != '-') line.recoverId = argv[++i];
      continue;
    }
    if (arg == "--timelapse") {
      // Two words must follow: with four arguments and --timelapse at index 2, only one remains
      // and this fails.
      if (i + 2 >= argc) {
        error = "--timelapse needs a journal and a video file or folder";
        return std::nullopt;
      }
      line.timelapse = argv[++i];
      line.timelapseOut = argv[++i];
      if (line.timelapse.empty() || line.timelapseOut.empty()) {
        error = "--timelapse needs a journal and a video file or folder, not an empty name";
        return std::nullopt;
      }
      continue;
    }
    if (arg == "--speed" || arg == "--every" || arg == "--size" || arg == "--hold") {
      // The short-circuit means argv[++i] is read only when a word is there.
      if (i + 1 >= argc || !TakeNumberOption(arg, argv[++i], line)) {
        error = arg + " needs " +
                (arg == "--size"   ? "WxH, two even numbers from 2 to 16384"
                 : arg == "--hold" ? "a number of seconds"
                                   : "a number above 0");
        return std::nullopt;
      }
      continue;
    }
    bool taken = false;
    // The loop goes on after a match, but the names are distinct, so at most one entry takes the
    // word.
    for (const Valued& v : valued) {
      if (arg != v.name) continue;
      if (i + 1 >= argc) {
        error = arg + " needs a file name";
        return std::nullopt;
      }
      *v.target = argv[++i];
      taken = true;
    }
    if (!taken) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // Checked only after the loop, so these options may come before or after --script.
  if (line.script.empty() &&
      (!line.trace.empty() || !line.hostLog.empty() || line.bench || line.journal)) {
    error = "--trace, --host-log, --bench and --journal go with --script";
    return std::nullopt;
  }
  // Each chosen mode adds 1: "--script s.txt pic.png" counts 2 and fails, while --help, --version
  // and the timelapse settings are not counted.
  const int modes = !line.script.empty() + line.recover + !line.replay.empty() +
                    !line.timelapse.empty() + !line.image.empty();
  if (modes > 1) {
    error = "a picture, --script, --recover, --replay and --timelapse go one at a time";
    return std::nullopt;
  }
  return line;
}

}  // namespace tavik
