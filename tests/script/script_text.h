#pragma once
// Runs a session script's text in this process, for tests that read what it
// printed, said and asked of the host.
#include <sstream>
#include <string>

#include "script/script_runner.h"

namespace tavik {

struct ScriptResult {
  int status;
  std::string out, err, hostLog;
};

inline ScriptResult RunText(const std::string& text) {
  std::ostringstream out, err, hostLog;
  const int status = RunScriptText(text, out, err, nullptr, &hostLog);
  return {status, out.str(), err.str(), hostLog.str()};
}

}  // namespace tavik
