#include "main/command_line.h"

#include <cstring>

namespace tavik {

const char* const kVersion = TAVIK_VERSION;

const char* const kUsage =
    "usage: tavik [--paper FILE] [--wallpaper FILE] [--] [IMAGE]\n"
    "       tavik --script FILE [--trace FILE] [--host-log FILE] [--bench]\n"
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
    "Keys typed while the tool palette is in front act on the canvas.\n";

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv,
                                            std::string& error) {
  CommandLine line;
  struct Valued {
    const char* name;
    std::string* target;
  };
  const Valued valued[] = {{"--paper", &line.paper},       {"--wallpaper", &line.wallpaper},
                           {"--script", &line.script},     {"--trace", &line.trace},
                           {"--host-log", &line.hostLog}};
  bool optionsEnded = false;  // after "--" every word is the image's name
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
    if (arg == "--bench") {
      line.bench = true;
      continue;
    }
    bool taken = false;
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
  if (line.script.empty() && (!line.trace.empty() || !line.hostLog.empty() || line.bench)) {
    error = "--trace, --host-log and --bench go with --script";
    return std::nullopt;
  }
  return line;
}

}  // namespace tavik
