/*
 * Checks and runs the script commands that act on the tool palette, its controls and menus, and
 * the theme settings. PaletteRules tells the line checker each command's word counts, number
 * positions, phase and any extra check. Before start, SetUp gathers the `settings` pairs and the
 * `remember` file, and AttachStores writes the pairs into a temporary INI store that the canvas
 * window reads. After start, Command sends each line to a palette button, slider, menu item or
 * colour picker, each call measured by context_.Timed.
 */
#include "script/script_palette_commands.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>

#include "engine/blend_modes.h"
#include "palette/control_names.h"
#include "palette/form2.h"
#include "palette/form2_layout.h"
#include "palette/menus_window.h"
#include "script/script_rules.h"
#include "theme/theme_store.h"
#include "widgets/hprop.h"
#include "widgets/zk_button.h"
#include "window/form1.h"

namespace tavik {

namespace {

using Words = std::vector<std::string>;

// Empty when the control exists with the wanted kind; for example, `press X` where X is a slider
// gives "'X' is not a button".
std::string CheckKind(const std::string& name, LayoutKind kind, const char* what) {
  const ControlSpec* design = FindControlSpec(name);
  if (!design) return "no control '" + name + "'";
  return design->kind == kind ? "" : "'" + name + "' is not a " + what;
}

std::string CheckButton(const Words& w) { return CheckKind(w[1], LayoutKind::Button, "button"); }
std::string CheckSlider(const Words& w) { return CheckKind(w[1], LayoutKind::Slider, "slider"); }

// The rule asks for at least four words after `drag`, so w[2] (the phase word) is always there.
std::string CheckDrag(const Words& w) {
  if (w[2] != "down" && w[2] != "move" && w[2] != "up") return "drag takes down, move or up";
  return CheckButton(w);
}

// The canvas window's Options menu.
bool IsCanvasMenuItem(const std::string& name) {
  return name == names::kGetPaperMenu || name == names::kStabiliserMenu ||
         name == names::kPressureCurveMenu || name == names::kWideSizeMenu;
}

// Canvas items are found later among the canvas window's children, and blend-mode items in the
// palette's menus window; Command keeps the same split.
std::string CheckMenuItem(const Words& w) {
  if (IsCanvasMenuItem(w[1])) return "";
  for (const BlendModeInfo& mode : kBlendModes)
    if (w[1] == mode.item) return "";
  return "no menu item '" + w[1] + "'";
}

std::string CheckPaint(const Words& w) { return w[1] == "paint" ? "" : w[0] + " takes paint"; }

}  // namespace

const std::vector<CommandRule>& PaletteRules() {
  using P = ScriptPhase;
  // Each entry gives the name, the fewest and most words after it, the 1-based positions that must
  // be numbers, the phase and an extra check. For example, `drag B down 3 4` has four words,
  // within 4 to 5; position 5 is absent, so the checker skips it.
  static const std::vector<CommandRule> rules = {
      {"press", 1, 2, {2}, P::Running, CheckButton},
      {"click", 1, 1, {}, P::Running, CheckButton},
      {"drag", 4, 5, {3, 4, 5}, P::Running, CheckDrag},
      {"slider", 2, 2, {2}, P::Running, CheckSlider},
      {"menu", 1, 1, {}, P::Running, CheckMenuItem},
      {"hue", 3, 3, {1, 2, 3}, P::Running},
      {"triangle", 3, 3, {1, 2, 3}, P::Running},
      {"palette", 1, 1, {}, P::Running, CheckPaint},
      {"picker", 1, 1, {}, P::Running, CheckPaint},
      {"settings", 2, 2, {}, P::SetUp},
      {"remember", 1, 1, {}, P::SetUp},
  };
  return rules;
}

ScriptPaletteCommands::ScriptPaletteCommands(ScriptContext& context) : context_(context) {}

ScriptPaletteCommands::~ScriptPaletteCommands() = default;

// A later `remember` line replaces an earlier one; `settings` lines pile up in order, and a
// repeated key is written again, so its last value is the one kept.
bool ScriptPaletteCommands::SetUp(const ScriptLine& line) {
  if (line.words[0] == "remember") {
    rememberFile_ = line.words[1];
    return true;
  }
  if (line.words[0] != "settings") return false;
  settings_.emplace_back(line.words[1], line.words[2]);
  return true;
}

// The theme store is the script's own; the painter's settings file only
// when the script names one.
void ScriptPaletteCommands::AttachStores(Form1& form) {
  // Empty when the script has no `remember` line.
  form.settingsFile = rememberFile_;
  // Kept as a member so the folder and its file last as long as this object; QTemporaryDir removes
  // its folder when destroyed.
  settingsFolder_ = std::make_unique<QTemporaryDir>();
  if (!settingsFolder_->isValid()) throw ScriptStop{2, "cannot make a settings store"};
  const QString file = settingsFolder_->filePath("quorvane.conf");
  {
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup("Startup");
    for (const auto& [key, value] : settings_)
      store.setValue(QString::fromStdString(key), QString::fromStdString(value));
    store.endGroup();
    store.sync();
  }
  form.themeStore = std::make_unique<ThemeStore>(file);
}

// Each command calls the handler that the matching user action calls: a
// press or click lands on the button's centre, a menu item is triggered.
bool ScriptPaletteCommands::Command(const ScriptLine& line) {
  const Words& w = line.words;
  const std::string& command = w[0];
  // Without a palette window, no line is answered here.
  Form2* palette = context_.form->palette();
  if (!palette) return false;
  if (command == "press" || command == "click") {
    Press(palette->Button(w[1]), w);
  } else if (command == "drag") {
    Drag(palette->Button(w[1]), w);
  } else if (command == "slider") {
    HProp& slider = palette->Slider(w[1]);
    context_.Timed(command, [&] { slider.SetValue(Number(w[2])); });
  } else if (command == "menu") {
    QAction* item = IsCanvasMenuItem(w[1])
                        ? context_.form->findChild<QAction*>(QString::fromStdString(w[1]))
                        : palette->MenusWindow().Item(w[1]);
    context_.Timed(command, [&] { item->trigger(); });
  } else if (command == "hue" || command == "triangle") {
    PickColor(*palette, w);
  } else if (command == "palette") {
    context_.Timed(command, [&] { palette->Form_Paint(); });
  } else if (command == "picker") {
    context_.Timed(command, [&] { palette->Picker_Paint(); });
  } else {
    return false;
  }
  return true;
}

// The press lands on the button's centre, with mouse button 1 when the line gives none. `click`
// sends down and up inside one timed call; `press` sends only down.
void ScriptPaletteCommands::Press(ZkButton& button, const Words& w) {
  const float x = button.width() / 2.0f, y = button.height() / 2.0f;
  const auto mouse = ToInt16(FloatAt(w, 2, 1));
  context_.Timed(w[0], [&] {
    button.MouseDown(mouse, 0, x, y);
    if (w[0] == "click") button.MouseUp(mouse, 0, x, y);
  });
}

// The point is in the button's own coordinates and comes from the line. The checker requires both
// words, so the fallbacks of 0 are not reached after a passed check.
void ScriptPaletteCommands::Drag(ZkButton& button, const Words& w) {
  const float x = FloatAt(w, 3, 0), y = FloatAt(w, 4, 0);
  const auto mouse = ToInt16(FloatAt(w, 5, 1));
  context_.Timed(w[0], [&] {
    if (w[2] == "down") button.MouseDown(mouse, 0, x, y);
    else if (w[2] == "move") button.MouseMove(mouse, 0, x, y);
    else button.MouseUp(mouse, 0, x, y);
  });
}

// `hue` moves over the hue picture and `triangle` over the picker. All three words are required,
// so the mouse word is always present.
void ScriptPaletteCommands::PickColor(Form2& palette, const Words& w) {
  const float x = FloatAt(w, 1, 0), y = FloatAt(w, 2, 0);
  const auto mouse = ToInt16(FloatAt(w, 3, 0));
  context_.Timed(w[0], [&] {
    if (w[0] == "hue") palette.Picture1_MouseMove(mouse, 0, x, y);
    else palette.Picker_MouseMove(mouse, 0, x, y);
  });
}

}  // namespace tavik
