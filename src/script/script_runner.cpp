#include "script/script_runner.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "core/message_sink.h"
#include "core/run_error.h"
#include "host/file/regular_file.h"
#include "journal/session_folders.h"
#include "script/script_file.h"
#include "script/script_session.h"

namespace tavik {

namespace {

// Only a regular file, or a new one, is written.
std::unique_ptr<std::ofstream> OpenOutput(const std::string& path) {
  if (path.empty()) return nullptr;
  try {
    RequireRegularOrNothing(path);
  } catch (const RunError& error) {
    throw ScriptStop{2, error.Text()};
  }
  auto file = std::make_unique<std::ofstream>(path);
  if (!*file) throw ScriptStop{2, "cannot write " + path};
  return file;
}

// What a line asks of the file host that a given host cannot do, or "".
std::string WantsOtherHost(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  // Every host line but `host fail` and `host fill` (which acts on the
  // given host) sets up the file host. (A journal's replay onto a given
  // host takes its kept pictures; a script does not.)
  if (w[0] != "host" || w.size() < 2 || w[1] == "fail" || w[1] == "fill") return "";
  return "'host " + w[1] + "' would set up another host; this run paints on the host given to it";
}

// Every line is checked before any of them runs.
std::vector<ScriptLine> CheckedLines(const std::string& text, bool hostGiven) {
  std::vector<ScriptLine> lines = SplitScript(text);
  bool started = false;
  for (const ScriptLine& line : lines) {
    std::string problem = CheckLine(line, started);
    if (problem.empty() && hostGiven) problem = WantsOtherHost(line);
    if (!problem.empty())
      throw ScriptStop{2, "line " + std::to_string(line.number) + ": " + problem};
    started = started || line.words[0] == "start";
  }
  return lines;
}

}  // namespace

int RunScriptText(const std::string& text, std::ostream& out, std::ostream& err,
                  std::ostream* trace, std::ostream* hostLog, bool bench, const HostFactory& host) {
  SessionOptions options;
  options.givenHost = host;
  return RunScriptText(text, out, err, trace, hostLog, bench, std::move(options));
}

int RunScriptText(const std::string& text, std::ostream& out, std::ostream& err,
                  std::ostream* trace, std::ostream* hostLog, bool bench, SessionOptions options) {
  try {
    const std::vector<ScriptLine> lines = CheckedLines(text, bool(options.givenHost));
    ScriptSession session(out, trace, hostLog, std::move(options));
    int status = 0;
    try {
      for (const ScriptLine& line : lines) session.Execute(line);
    } catch (const ScriptStop& stop) {
      err << stop.message << "\n";
      status = stop.status;
    }
    // A painting the run could keep nowhere is lost with the script's end.
    const std::string keptNowhere = session.CurrentRun().KeptNowhere;
    if (status == 0 && !keptNowhere.empty()) {
      session.CurrentRun().messages->Tell(keptNowhere +
                                          "; the script ends with the painting kept nowhere.");
      status = 1;
    }
    if (status == 0 && session.PaintingNotSent()) status = 1;
    if (bench)
      for (const std::string& line : session.BenchLines()) out << line << "\n";
    return status;
  } catch (const ScriptStop& stop) {
    err << stop.message << "\n";
    return stop.status;
  } catch (const std::exception& error) {
    LineSink(err).Report(error);
    return 1;
  }
}

int RunScript(const ScriptOptions& options) {
  try {
    std::string text;
    const std::string refused = ReadScriptFile(options.script, text);
    if (!refused.empty()) throw ScriptStop{2, refused};
    const auto trace = OpenOutput(options.trace);
    const auto hostLog = OpenOutput(options.hostLog);
    SessionOptions session;
    session.givenHost = options.host;
    session.fillHost = options.fillHost;
    if (options.journal) {
      std::string why;
      session.journalSessions = SessionsFolder(&why);
      if (session.journalSessions.empty()) throw ScriptStop{2, "no session journal: " + why};
      session.recordTo = options.record;
    }
    return RunScriptText(text, std::cout, std::cerr, trace.get(), hostLog.get(), options.bench,
                         std::move(session));
  } catch (const ScriptStop& stop) {
    std::cerr << stop.message << "\n";
    return stop.status;
  } catch (const std::exception& error) {  // no memory for the script's text
    LineSink(std::cerr).Report(error);
    return 1;
  }
}

}  // namespace tavik
