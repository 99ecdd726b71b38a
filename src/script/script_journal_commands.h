#pragma once
// The lines a session journal writes before a call, setting the state the
// call started from where the script's other lines cannot say it: the view,
// the pen as the tablet left it, the pen feel; and the waits between calls.
#include <functional>

#include "script/script_context.h"
#include "script/script_parser.h"

namespace tavik {

class ScriptJournalCommands {
 public:
  explicit ScriptJournalCommands(ScriptContext& context) : context_(context) {}

  // Carries out the line if it is one of these; false otherwise.
  bool Command(const ScriptLine& line);
  // What a wait line does: nothing unless a replay shows the run in time.
  std::function<void(int milliseconds)> wait;

 private:
  ScriptContext& context_;
};

}  // namespace tavik
