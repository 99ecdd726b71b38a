#pragma once
// One run of a session script: the set-up lines, the start, and the lines
// after it, each calling the handler that the matching user action calls.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "app/run.h"
#include "script/script_host.h"
#include "script/script_parser.h"
#include "script/script_tablet.h"

class QTemporaryDir;

namespace tavik {

class Form1;

// Raised by a line that cannot be carried out (status 2) or a failed
// expect (status 3).
struct ScriptStop {
  int status;
  std::string message;
};

class ScriptSession {
 public:
  // `out` takes what `print` prints.
  ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog);
  ~ScriptSession();

  void Execute(const ScriptLine& line);
  // "bench COMMAND count=N median_us=X p99_us=Y max_us=Z" lines.
  std::vector<std::string> BenchLines() const;
  // The painting did not reach the host (kept elsewhere or lost).
  bool PaintingNotSent() const { return run_.PaintingNotSent; }

 private:
  void SetUp(const ScriptLine& line);
  // Each group of commands answers the lines it knows (true) in its own file.
  bool TabletSetUp(const ScriptLine& line);
  bool TabletCommand(const ScriptLine& line);
  // Gives the canvas window the script's tablet and screen, before it loads.
  void AttachTablet();
  bool PaletteSetUp(const ScriptLine& line);
  bool PaletteCommand(const ScriptLine& line);
  // Gives the canvas window a theme store of the script's own, holding the
  // values of its `settings` lines; the user's store is never read.
  void AttachThemeStore();
  void Start();
  void Command(const ScriptLine& line);
  void Timed(const std::string& kind, const std::function<void()>& action);
  void Print(const ScriptLine& line);
  void Expect(const ScriptLine& line);
  void Save(const ScriptLine& line);
  void Close(const ScriptLine& line);
  void Pointer(const ScriptLine& line);
  void Key(const ScriptLine& line);
  std::string Read(const ScriptLine& line, const std::string& name);

  std::ostream& out_;
  std::ostream* trace_;
  std::ostream* hostLog_;
  ScriptHostSetup setup_;
  ScriptTablet tablet_;
  std::vector<std::pair<std::string, std::string>> settings_;
  std::unique_ptr<QTemporaryDir> settingsFolder_;
  std::function<void(int32_t, int32_t)> resizeHost_;
  Run run_;
  std::unique_ptr<Form1> form_;
  std::map<std::string, std::vector<double>> timings_;
};

}  // namespace tavik
