#pragma once
// One run of a session script: the host's set-up lines and the start here;
// every other line goes to the group of commands that knows it, each calling
// the handler that the matching user action calls.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_canvas_commands.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "script/script_palette_commands.h"
#include "script/script_parser.h"
#include "script/script_tablet_commands.h"

namespace tavik {

class ScriptSession {
 public:
  // `out` takes what `print` prints.
  // A host factory, when given, makes the host in place of the file host.
  ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog,
                HostFactory givenHost = {});
  ~ScriptSession();

  void Execute(const ScriptLine& line);
  // "bench COMMAND count=N median_us=X p99_us=Y max_us=Z" lines.
  std::vector<std::string> BenchLines() const { return context_.BenchLines(); }
  // The painting did not reach the host (kept elsewhere or lost).
  bool PaintingNotSent() const { return context_.run.PaintingNotSent; }

 private:
  void HostSetUp(const ScriptLine& line);
  void Start();

  ScriptContext context_;
  std::ostream* trace_;
  std::ostream* hostLog_;
  ScriptHostSetup setup_;
  HostFactory givenHost_;
  std::function<void(int32_t, int32_t)> resizeHost_;
  ScriptTabletCommands tablet_{context_};
  ScriptPaletteCommands palette_{context_};
  ScriptCanvasCommands canvas_{context_};
};

}  // namespace tavik
