// Session-script commands of the tablet pen and the screen.
#include "script/script_rules.h"
#include "script/script_session.h"

const std::vector<CommandRule>& TabletRules() {
  static const std::vector<CommandRule> rules = {};
  return rules;
}

bool ScriptSession::TabletSetUp(const ScriptLine&) { return false; }
bool ScriptSession::TabletCommand(const ScriptLine&) { return false; }
