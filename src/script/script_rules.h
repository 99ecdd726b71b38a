#pragma once
// What the script checker knows of each command: how many words it takes
// after its name, which of them are numbers, and when it may appear. Each
// group of commands keeps its rules beside its handlers.
#include <string>
#include <vector>

namespace tavik {

enum class ScriptPhase { SetUp, Running };

struct CommandRule {
  const char* name;
  size_t minArgs, maxArgs;
  std::vector<size_t> numbers;  // argument positions (1-based) that are numbers
  ScriptPhase phase;
  // Further checks of the words, or null: returns what is wrong, or "".
  std::string (*check)(const std::vector<std::string>& words) = nullptr;
};

// The canvas, the view and the run (script_canvas_commands.cpp).
const std::vector<CommandRule>& CanvasRules();
// The tablet pen and the screen (script_tablet_commands.cpp).
const std::vector<CommandRule>& TabletRules();
// The palette, its controls and the theme settings (script_palette_commands.cpp).
const std::vector<CommandRule>& PaletteRules();
// The state a journal sets before a call, and its waits (script_journal_commands.cpp).
const std::vector<CommandRule>& JournalRules();

}  // namespace tavik
