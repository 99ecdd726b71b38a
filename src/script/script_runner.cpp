#include "script/script_runner.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "outside/run_error.h"
#include "script/script_session.h"
#include "startup/error_report.h"

namespace {

std::unique_ptr<std::ofstream> OpenOutput(const std::string& path) {
  if (path.empty()) return nullptr;
  auto file = std::make_unique<std::ofstream>(path);
  if (!*file) throw ScriptStop{2, "cannot write " + path};
  return file;
}

// Every line is checked before any of them runs.
std::vector<ScriptLine> ReadChecked(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptStop{2, "cannot read " + path};
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptLine> lines = SplitScript(text.str());
  bool started = false;
  for (const ScriptLine& line : lines) {
    const std::string problem = CheckLine(line, started);
    if (!problem.empty())
      throw ScriptStop{2, "line " + std::to_string(line.number) + ": " + problem};
    started = started || line.words[0] == "start";
  }
  return lines;
}

}  // namespace

int RunScript(const ScriptOptions& options) {
  try {
    const std::vector<ScriptLine> lines = ReadChecked(options.script);
    const auto trace = OpenOutput(options.trace);
    const auto hostLog = OpenOutput(options.hostLog);
    ScriptSession session(trace.get(), hostLog.get());
    int status = 0;
    try {
      for (const ScriptLine& line : lines) session.Execute(line);
    } catch (const ScriptStop& stop) {
      std::cerr << stop.message << "\n";
      status = stop.status;
    }
    if (options.bench)
      for (const std::string& line : session.BenchLines()) std::cout << line << "\n";
    return status;
  } catch (const ScriptStop& stop) {
    std::cerr << stop.message << "\n";
    return stop.status;
  } catch (const std::exception& error) {
    std::cerr << "Tavik: " << ErrorReportText(error) << "\n";
    return 1;
  }
}
