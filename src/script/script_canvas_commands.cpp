/*
 * Carries out a script's canvas commands against the window, in the way a user's input would
 * arrive. CanvasRules gives each command its word counts, phase and extra check. Command hands a
 * checked line to the handler for its name, and each window call is wrapped in context_.Timed.
 * save renders the planes or the shown canvas to a PNG; print and expect read named values through
 * ReadName. A failure becomes a ScriptStop that names the line: status 2 for an unreadable name or
 * a failed save, 3 for an expect that does not match.
 */
#include "script/script_canvas_commands.h"

#include <QImage>
#include <algorithm>

#include "core/run_error.h"
#include "engine/pressure_curve.h"
#include "gfx/blit.h"
#include "host/file/picture_file.h"
#include "script/script_names.h"
#include "script/script_rules.h"
#include "view/display.h"
#include "window/form1.h"
#include "window/pressure_curve_dialog.h"
#include "window/stabiliser_dialog.h"

namespace tavik {

namespace {

[[noreturn]] void Stop(const ScriptLine& line, int status, const std::string& what) {
  // ReplayLines returns only the message; the status travels with the ScriptStop for whoever
  // catches it.
  throw ScriptStop{status, "line " + std::to_string(line.number) + ": " + what};
}

// The working or preview planes (with their alpha, for a picture with it),
// or the coverage as grey.
// What the canvas shows at 1:1 with the picture's corner at the window's:
// the working planes mixed with the backdrop the view shows, over the
// checkerboard where something stays transparent; no outline.
QImage ShownImage(const CanvasPlanes& p, const ViewState& view) {
  // The alpha overlay is given only when the working planes have alpha. Each pixel is mixed by
  // OverlaidColor using its row-major index, y times the width plus x.
  const BlitOverlays overlays{p.WorkingAlpha() ? p.APlane.Data() : nullptr, nullptr,
                              ShownBackdropOf(view, p)};
  QImage image(p.ImageWidth, p.ImageHeight, QImage::Format_RGB32);
  for (int32_t y = 0; y < p.ImageHeight; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t *r = p.RPlane.Row(y), *g = p.GPlane.Row(y), *b = p.BPlane.Row(y);
    const size_t row = size_t(y) * size_t(p.ImageWidth);
    for (int32_t x = 0; x < p.ImageWidth; ++x)
      out[x] = OverlaidColor(r[x], g[x], b[x], overlays, row + size_t(x), x, y);
  }
  return image;
}

QImage PlaneImage(const CanvasPlanes& p, const std::string& which) {
  const bool preview = which == "preview";
  const Plane* alpha = preview ? p.PreviewAlpha() : p.WorkingAlpha();
  // coverage copies the FX buffer rows as grey bytes. Any other planes without alpha become opaque
  // RGB32, with alpha written as 255.
  const QImage::Format format = which == "coverage" ? QImage::Format_Grayscale8
                                : alpha             ? QImage::Format_ARGB32
                                                    : QImage::Format_RGB32;
  QImage image(p.ImageWidth, p.ImageHeight, format);
  for (int32_t y = 0; y < p.ImageHeight; ++y) {
    if (which == "coverage") {
      std::copy_n(p.FXBuffer.Row(y), p.ImageWidth, image.scanLine(y));
      continue;
    }
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* r = (preview ? p.RPreview : p.RPlane).Row(y);
    const uint8_t* g = (preview ? p.GPreview : p.GPlane).Row(y);
    const uint8_t* b = (preview ? p.BPreview : p.BPlane).Row(y);
    const uint8_t* a = alpha ? alpha->Row(y) : nullptr;
    for (int32_t x = 0; x < p.ImageWidth; ++x) out[x] = qRgba(r[x], g[x], b[x], a ? a[x] : 255);
  }
  return image;
}

std::string CheckNames(const std::vector<std::string>& words, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (!IsKnownName(words[i])) return "no name '" + words[i] + "'";
  return {};
}

// A whole number from 0 to 100.
bool IsPercent(const std::string& word, bool whole) {
  const double v = Number(word);
  // With whole false, a fraction such as 37.5 passes. With whole true the value must equal its
  // integer part, so 40 passes and 40.5 does not.
  return v >= 0 && v <= 100 && (!whole || v == double(int(v)));
}

std::string CheckStabiliser(const std::vector<std::string>& w) {
  return IsPercent(w[1], true) ? "" : "stabiliser takes a whole strength from 0 to 100";
}

std::string CheckPressure(const std::vector<std::string>& w) {
  // Word 1 must name a preset here, because Options dereferences PresetNamed's result without
  // checking it.
  if (!PresetNamed(w[1])) return "pressure takes soft, linear or hard";
  return IsPercent(w[2], false) ? "" : "pressure takes a minimum size from 0 to 100 (per cent)";
}

}  // namespace

const std::vector<CommandRule>& CanvasRules() {
  using P = ScriptPhase;
  // The two counts bound the words after the name, as the handlers read them: down takes x and y,
  // then may add a button and a shift. Only start belongs to the set-up phase; every other command
  // needs the running phase.
  static const std::vector<CommandRule> rules = {
      {"start", 0, 0, {}, P::SetUp},
      {"client", 2, 2, {1, 2}, P::Running},
      {"down", 2, 4, {1, 2, 3, 4}, P::Running},
      {"move", 2, 4, {1, 2, 3, 4}, P::Running},
      {"up", 2, 4, {1, 2, 3, 4}, P::Running},
      {"keydown", 1, 2, {1, 2}, P::Running},
      {"keyup", 1, 2, {1, 2}, P::Running},
      {"keypress",
       1,
       1,
       {},
       P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         return w[1].size() == 1 ? "" : "keypress takes one character";
       }},
      {"paint", 0, 0, {}, P::Running},
      {"stabiliser", 1, 1, {1}, P::Running, CheckStabiliser},
      {"pressure", 2, 2, {2}, P::Running, CheckPressure},
      {"close",
       0,
       1,
       {},
       P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         return w.size() == 1 || w[1] == "yes" || w[1] == "no" ? "" : "close takes yes or no";
       }},
      {"save",
       1,
       2,
       {},
       P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         if (w.size() == 2 || w[2] == "working" || w[2] == "preview" || w[2] == "coverage" ||
             w[2] == "shown")
           return "";
         return "save takes working, preview, coverage or shown";
       }},
      {"print",
       1,
       64,
       {},
       P::Running,
       [](const std::vector<std::string>& w) { return CheckNames(w, 1, w.size()); }},
      {"expect",
       2,
       64,
       {},
       P::Running,
       [](const std::vector<std::string>& w) { return CheckNames(w, 1, 2); }},
  };
  return rules;
}

bool ScriptCanvasCommands::Command(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& command = w[0];
  Form1& form = *context_.form;
  // Any name not listed here returns false and runs nothing.
  if (command == "client") form.SetClientSize(Int(w[1]), Int(w[2]));
  else if (command == "down" || command == "move" || command == "up") Pointer(line);
  else if (command == "keydown" || command == "keyup") Key(line);
  else if (command == "keypress")
    context_.Timed(command, [&] { form.Form_KeyPress(static_cast<unsigned char>(w[1][0])); });
  else if (command == "paint") context_.Timed(command, [&] { form.Form_Paint(); });
  else if (command == "close") Close(line);
  else if (command == "stabiliser" || command == "pressure") Options(line);
  else if (command == "save") Save(line);
  else if (command == "print") Print(line);
  else if (command == "expect") Expect(line);
  else return false;
  return true;
}

void ScriptCanvasCommands::Pointer(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  // A missing button word means button 1 and a missing shift means 0, the same default IsPress
  // assumes for a journal's "down".
  const float x = FloatAt(w, 1, 0), y = FloatAt(w, 2, 0);
  const auto button = ToInt16(FloatAt(w, 3, 1));
  const auto shift = ToInt16(FloatAt(w, 4, 0));
  context_.Timed(w[0], [&] {
    if (w[0] == "down") context_.form->Form_MouseDown(button, shift, x, y);
    else if (w[0] == "move") context_.form->Form_MouseMove(button, shift, x, y);
    else context_.form->Form_MouseUp(button, shift, x, y);
  });
}

void ScriptCanvasCommands::Key(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const auto code = static_cast<int16_t>(Int(w[1]));
  const auto shift = static_cast<int16_t>(w.size() > 2 ? Int(w[2]) : 0);
  context_.Timed(w[0], [&] {
    if (w[0] == "keydown") context_.form->Form_KeyDown(code, shift);
    else context_.form->Form_KeyUp(code, shift);
  });
}

// The Options menu's windows, set as the user would set them.
void ScriptCanvasCommands::Options(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  Form1& form = *context_.form;
  context_.Timed(w[0], [&] {
    if (w[0] == "stabiliser") {
      form.StabiliserOptions().SetStrength(Int(w[1]));
      return;
    }
    PressureCurveDialog& curve = form.PressureCurveOptions();
    // CheckPressure has already matched the preset name, so the dereference always finds a preset.
    curve.ChoosePreset(*PresetNamed(w[1]));
    curve.SetMinimum(float(Number(w[2])));
  });
}

void ScriptCanvasCommands::Close(const ScriptLine& line) {
  const bool yes = line.words.size() > 1 && line.words[1] == "yes";
  // Every question that close asks is answered with the line's yes or no, and "no" when the word
  // is missing. The answer stays installed after the command ends.
  context_.form->askYesNo = [yes](const std::string&, const std::string&) { return yes; };
  context_.Timed("close", [&] { context_.form->close(); });
}

void ScriptCanvasCommands::Save(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  // Without a third word the working planes are saved. "shown" renders the canvas as the window
  // displays it; the other choices come from PlaneImage.
  const std::string which = w.size() > 2 ? w[2] : "working";
  const QImage image = which == "shown" ? ShownImage(context_.run.planes, context_.run.view)
                                        : PlaneImage(context_.run.planes, which);
  try {
    SavePictureAtomically(image, w[1], "png");  // whole or not at all, only over a regular file
  } catch (const RunError& error) {
    // A failed save stops the script with status 2 and the writer's own message.
    Stop(line, 2, error.Text());
  }
}

std::string ScriptCanvasCommands::Read(const ScriptLine& line, const std::string& name) {
  const std::optional<std::string> value = ReadName(name, context_.run, *context_.form);
  // When ReadName has no value for the name at this moment, the script stops with status 2.
  if (!value) Stop(line, 2, "'" + name + "' cannot be read now");
  return *value;
}

void ScriptCanvasCommands::Print(const ScriptLine& line) {
  for (size_t i = 1; i < line.words.size(); ++i)
    context_.out << line.words[i] << "=" << Read(line, line.words[i]) << "\n";
  context_.out.flush();
}

void ScriptCanvasCommands::Expect(const ScriptLine& line) {
  const std::string& name = line.words[1];
  // The expected value is the raw text from the third word on, cut before any '#', so it may hold
  // spaces: "expect pen round brush  # x" compares against "round brush". An all-blank value trims
  // to "".
  const std::string want = RestOfLine(line.raw.substr(0, line.raw.find('#')), 2);
  const std::string trimmed = want.substr(0, want.find_last_not_of(" \t") + 1);
  const std::string have = Read(line, name);
  if (have != trimmed) Stop(line, 3, "expected " + name + " = " + trimmed + ", got " + have);
}

}  // namespace tavik
