#pragma once
// The host of a session script, made from its set-up lines.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"

namespace tavik {
class SessionHost;
}

namespace tavik {

struct ScriptHostSetup {
  int32_t newWidth = 640, newHeight = 480;
  std::array<int, 3> newColor{255, 255, 255};
  std::string imageFile;              // when set, the host holds this picture file
  std::string pictureFile;            // when set, the host gives a copy of this picture
  std::string selectionFile;          // when set, the host gives this selection ("none": none)
  std::string keptPaper;              // for a given host: the paper's file, or "none"
  std::vector<std::string> backdrop;  // the words of a `host backdrop` line, when one ran
  enum class Paper { BuiltIn, Grain, File, None } paper = Paper::BuiltIn;
  int32_t paperWidth = 256, paperHeight = 256;
  uint32_t paperSeed = 1;
  std::string paperFile;
  std::string wallpaper;
  std::optional<std::string> tempDir;
  struct Failure {
    std::string method;
    int fromCall;
  };
  std::vector<Failure> failures;
};

// The host for a script: the file host set up as the lines say, behind the
// session host that gives kept pictures (`host picture`), wrapped in the
// recorder that logs each call and fails the methods named.
// `resize` changes the size of the host's own image (`host resize`);
// `session`, when given, is set to the session host.
std::unique_ptr<HostApp> MakeScriptHost(const ScriptHostSetup& setup, std::ostream* log,
                                        std::function<void(int32_t, int32_t)>& resize,
                                        SessionHost** session = nullptr);

// The backdrop of a checked `host backdrop` line's words: none, or its
// sides read from their files. Raises a RunError when a file cannot be read.
Backdrop BackdropOfLine(const std::vector<std::string>& words);

// A host made elsewhere (the GIMP plug-in's, a recovered run's), behind the
// same session host and recorder: only the failures and the kept picture of
// the set-up lines apply to it.
std::unique_ptr<HostApp> MakeGivenScriptHost(std::unique_ptr<HostApp> host,
                                             const ScriptHostSetup& setup, std::ostream* log,
                                             SessionHost** session = nullptr);

}  // namespace tavik
