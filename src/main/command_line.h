#pragma once
// The command line:
//   tavik [--paper FILE] [--wallpaper FILE] [--] [IMAGE]
//   tavik --script FILE [--trace FILE] [--host-log FILE] [--bench] [--journal]
//   tavik --recover [ID] | --replay JOURNAL [--speed X]
//   tavik --timelapse JOURNAL OUT [--size WxH] [--hold SECONDS] [--with-undone]
//         [--format mp4|webm|gif] [--frames] [--every N]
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
  std::string timelapse, timelapseOut;  // the journal, and the video or frames' folder
  int every = 0;                        // strokes per frame; 0: as the length allows
  int frameWidth = 1920, frameHeight = 1080;
  double hold = 3;          // seconds the finished painting stays
  bool withUndone = false;  // strokes later undone are filmed too
  bool frames = false;      // PNG frames in place of a video
  std::string format;       // mp4, webm or gif; "": from OUT's suffix
  bool help = false;
  bool version = false;
};

extern const char* const kUsage;
extern const char* const kVersion;

// Parses the arguments; a wrong one gives the error text instead.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);

}  // namespace tavik
