#pragma once
// One run of a session script: the host's set-up lines and the start here;
// every other line goes to the group of commands that knows it, each calling
// the handler that the matching user action calls.
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "journal/gimp_place.h"
#include "script/script_canvas_commands.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "script/script_journal_commands.h"
#include "script/script_palette_commands.h"
#include "script/script_parser.h"
#include "script/script_tablet_commands.h"

namespace tavik {

class RunEnds;
class SessionHost;
class SessionJournal;

// The host program's own edit of its picture, of which the run is not told
// (`host fill X Y W H R G B`): a rectangle filled with a colour.
using HostFill = std::function<void(const QRect& rect, const std::array<uint8_t, 3>& colour)>;

struct SessionOptions {
  // Makes the host in place of the file host (the GIMP layer's, a
  // recovered run's picture file).
  HostFactory givenHost;
  // What `host fill` does to the given host; unset, the line is refused.
  HostFill fillHost;
  // When set, the run keeps a journal in a new folder there, as an
  // interactive run does, naming `picture` (and inside GIMP, its place) as
  // what it paints on.
  std::string journalSessions, picture;
  GimpPlace gimp;
  std::string recordTo;  // with a journal: kept there as a script at the end
  // The windows are the user's: Qt's tablet, the user's theme and settings.
  bool interactive = false;
  std::string settingsFile;                    // with interactive: the painter's settings
  std::function<void(int milliseconds)> wait;  // what `wait` does; nothing by default
  // The run's voice; lines on standard error when none is given.
  MessageSink* messages = nullptr;
};

class ScriptSession {
 public:
  // `out` takes what `print` prints.
  ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog,
                SessionOptions options = {});
  ~ScriptSession();

  void Execute(const ScriptLine& line);
  // "bench COMMAND count=N median_us=X p99_us=Y max_us=Z" lines.
  std::vector<std::string> BenchLines() const { return context_.BenchLines(); }
  // The painting did not reach the host (kept elsewhere or lost).
  bool PaintingNotSent() const { return context_.run.PaintingNotSent; }

  Run& CurrentRun() { return context_.run; }
  Form1* Form() { return context_.form.get(); }
  // The start has run to its end: the picture is taken and the windows shown.
  bool Started() const { return started_; }
  SessionHost* Host() { return sessionHost_; }
  SessionJournal* Journal() { return journal_.get(); }

 private:
  void HostSetUp(const ScriptLine& line);
  void HostPictures(const ScriptLine& line);
  void FillHost(const std::vector<std::string>& words);
  void Start();
  void StartJournal();

  ScriptContext context_;
  std::ostream* trace_;
  std::ostream* hostLog_;
  ScriptHostSetup setup_;
  SessionOptions options_;
  std::function<void(int32_t, int32_t)> resizeHost_;
  SessionHost* sessionHost_ = nullptr;
  std::unique_ptr<SessionJournal> journal_;
  std::unique_ptr<RunEnds> runEnds_;  // with a journal: the ends that give a moment
  bool started_ = false;
  ScriptTabletCommands tablet_{context_};
  ScriptPaletteCommands palette_{context_};
  ScriptCanvasCommands canvas_{context_};
  ScriptJournalCommands journalLines_{context_};
};

}  // namespace tavik
