#pragma once
// Runs a session script: one whole run of the program driven line by line
// through the same windows and handlers as an interactive run.
#include <string>

struct ScriptOptions {
  std::string script, trace, hostLog;
  bool bench = false;
};

// Exit status: 0 done, 1 run-time error, 2 a line not understood, 3 a
// failed expect.
int RunScript(const ScriptOptions& options);
