#pragma once
// Runs a session script: one whole run of the program driven line by line
// through the same windows and handlers as an interactive run.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "host/host.h"
#include "script/script_session.h"

namespace tavik {

struct ScriptOptions {
  std::string script, trace, hostLog;
  bool bench = false;
  HostFactory host;      // in place of the set-up lines' file host (the GIMP layer's)
  bool journal = false;  // keeps a session journal as an interactive run does
  std::string record;    // with journal: the journal kept there as a script
  HostFill fillHost;     // what `host fill` does to the given host
};

// Exit status: 0 done, 1 run-time error, 2 a line not understood, 3 a
// failed expect.
int RunScript(const ScriptOptions& options);

// Runs the text of a script: what `print` prints goes to `out`, the
// messages to `err`; trace and hostLog may be null. With a host factory,
// the set-up lines that would make another host are lines not understood.
int RunScriptText(const std::string& text, std::ostream& out, std::ostream& err,
                  std::ostream* trace, std::ostream* hostLog, bool bench = false,
                  const HostFactory& host = {});
// The same with the session's options.
int RunScriptText(const std::string& text, std::ostream& out, std::ostream& err,
                  std::ostream* trace, std::ostream* hostLog, bool bench, SessionOptions options);

}  // namespace tavik
