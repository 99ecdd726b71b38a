#pragma once
// The command line:
//   tavik [--paper FILE] [--wallpaper FILE] [--] [IMAGE]
//   tavik --script FILE [--trace FILE] [--host-log FILE] [--bench] [--journal]
//   tavik --recover [ID] | --replay JOURNAL [--speed X]
//   tavik --timelapse JOURNAL DIR [--every N] [--size WxH]
#include <optional>
#include <string>

namespace tavik {

struct CommandLine {
  std::string image;  // empty: a new white image in a new file
  std::string paper, wallpaper;
  std::string script, trace, hostLog;
  bool bench = false;
  bool journal = false;  // a script keeps a journal as an interactive run does
  std::string record;    // the run's journal kept there as a script
  bool recover = false;  // list the unsaved paintings, or recover `recoverId`
  std::string recoverId;
  std::string replay;  // a journal shown in time
  double speed = 1;
  std::string timelapse, timelapseDir;
  int every = 1;
  int frameWidth = 0, frameHeight = 0;
  bool help = false;
  bool version = false;
};

extern const char* const kUsage;
extern const char* const kVersion;

// Parses the arguments; a wrong one gives the error text instead.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);

}  // namespace tavik
