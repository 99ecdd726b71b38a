// Session-script commands of the tool palette and the theme settings.
#include "script/script_rules.h"
#include "script/script_session.h"

const std::vector<CommandRule>& PaletteRules() {
  static const std::vector<CommandRule> rules = {};
  return rules;
}

bool ScriptSession::PaletteSetUp(const ScriptLine&) { return false; }
bool ScriptSession::PaletteCommand(const ScriptLine&) { return false; }
