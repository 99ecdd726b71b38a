#pragma once
// The command line:
//   tavik [--paper FILE] [--wallpaper FILE] [--] [IMAGE]
//   tavik --script FILE [--trace FILE] [--host-log FILE] [--bench]
#include <optional>
#include <string>

namespace tavik {

struct CommandLine {
  std::string image;  // empty: a new white image in a new file
  std::string paper, wallpaper;
  std::string script, trace, hostLog;
  bool bench = false;
  bool help = false;
  bool version = false;
};

extern const char* const kUsage;
extern const char* const kVersion;

// Parses the arguments; a wrong one gives the error text instead.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv,
                                            std::string& error);

}  // namespace tavik
