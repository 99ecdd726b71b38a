#pragma once
// Runs a session script: one whole run of the program driven line by line
// through the same windows and handlers as an interactive run.
#include <ostream>
#include <string>

namespace tavik {

struct ScriptOptions {
  std::string script, trace, hostLog;
  bool bench = false;
};

// Exit status: 0 done, 1 run-time error, 2 a line not understood, 3 a
// failed expect.
int RunScript(const ScriptOptions& options);

// Runs the text of a script: what `print` prints goes to `out`, the
// messages to `err`; trace and hostLog may be null.
int RunScriptText(const std::string& text, std::ostream& out, std::ostream& err,
                  std::ostream* trace, std::ostream* hostLog, bool bench = false);

}  // namespace tavik
