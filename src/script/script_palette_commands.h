#pragma once
// Session-script commands of the tool palette, its controls and menu, and
// the theme settings: `settings` before start, `press`, `click`, `drag`,
// `slider`, `menu`, `hue`, `triangle`, `palette` and `picker` after it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/script_context.h"
#include "script/script_parser.h"

class QTemporaryDir;

namespace tavik {

class Form2;
class ZkButton;

class ScriptPaletteCommands {
 public:
  explicit ScriptPaletteCommands(ScriptContext& context);
  ~ScriptPaletteCommands();

  // Each answers the lines it knows (true).
  bool SetUp(const ScriptLine& line);
  bool Command(const ScriptLine& line);
  // Gives the canvas window a theme store of the script's own, holding the
  // values of its `settings` lines (the user's store is never read), and the
  // painter's settings file of its `remember` line, none without one.
  void AttachStores(Form1& form);

 private:
  using Words = std::vector<std::string>;
  void Press(ZkButton& button, const Words& w);  // press and click
  void Drag(ZkButton& button, const Words& w);
  void PickColor(Form2& palette, const Words& w);  // hue and triangle

  ScriptContext& context_;
  std::vector<std::pair<std::string, std::string>> settings_;
  std::string rememberFile_;  // the painter's settings file, when the script names one
  std::unique_ptr<QTemporaryDir> settingsFolder_;
};

}  // namespace tavik
