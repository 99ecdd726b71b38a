#include "script/script_session.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "app/main_sequence.h"
#include "script/script_names.h"
#include "script/script_rules.h"
#include "window/form1.h"

namespace tavik {

namespace {

double Number(const std::string& word) {
  double v = 0;
  ParseNumber(word, v);
  return v;
}

// Whole numbers of a script line, held within the range of an int.
int Int(const std::string& word) {
  return static_cast<int>(std::clamp(Number(word), -2147483648.0, 2147483647.0));
}

float Float(const std::vector<std::string>& w, size_t i, float fallback) {
  return i < w.size() ? static_cast<float>(Number(w[i])) : fallback;
}

[[noreturn]] void Stop(const ScriptLine& line, int status, const std::string& what) {
  throw ScriptStop{status, "line " + std::to_string(line.number) + ": " + what};
}

QImage PlaneImage(const CanvasPlanes& p, const std::string& which) {
  QImage image(p.ImageWidth, p.ImageHeight,
               which == "coverage" ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  const bool preview = which == "preview";
  for (int32_t y = 0; y < p.ImageHeight; ++y) {
    if (which == "coverage") {
      std::copy_n(p.FXBuffer.row(y), p.ImageWidth, image.scanLine(y));
      continue;
    }
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* r = (preview ? p.RPreview : p.RPlane).row(y);
    const uint8_t* g = (preview ? p.GPreview : p.GPlane).row(y);
    const uint8_t* b = (preview ? p.BPreview : p.BPlane).row(y);
    for (int32_t x = 0; x < p.ImageWidth; ++x) out[x] = qRgb(r[x], g[x], b[x]);
  }
  return image;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(std::ceil(fraction * values.size())) - 1;
  return values[std::min(index, values.size() - 1)];
}

std::string CheckNames(const std::vector<std::string>& words, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (!IsKnownName(words[i])) return "no name '" + words[i] + "'";
  return {};
}

}  // namespace

const std::vector<CommandRule>& CanvasRules() {
  using P = ScriptPhase;
  static const std::vector<CommandRule> rules = {
      {"start", 0, 0, {}, P::SetUp},
      {"client", 2, 2, {1, 2}, P::Running},
      {"down", 2, 4, {1, 2, 3, 4}, P::Running},
      {"move", 2, 4, {1, 2, 3, 4}, P::Running},
      {"up", 2, 4, {1, 2, 3, 4}, P::Running},
      {"keydown", 1, 2, {1, 2}, P::Running},
      {"keyup", 1, 2, {1, 2}, P::Running},
      {"keypress", 1, 1, {}, P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         return w[1].size() == 1 ? "" : "keypress takes one character";
       }},
      {"paint", 0, 0, {}, P::Running},
      {"close", 0, 1, {}, P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         return w.size() == 1 || w[1] == "yes" || w[1] == "no" ? "" : "close takes yes or no";
       }},
      {"save", 1, 2, {}, P::Running,
       [](const std::vector<std::string>& w) -> std::string {
         if (w.size() == 2 || w[2] == "working" || w[2] == "preview" || w[2] == "coverage")
           return "";
         return "save takes working, preview or coverage";
       }},
      {"print", 1, 64, {}, P::Running,
       [](const std::vector<std::string>& w) { return CheckNames(w, 1, w.size()); }},
      {"expect", 2, 64, {}, P::Running,
       [](const std::vector<std::string>& w) { return CheckNames(w, 1, 2); }},
  };
  return rules;
}

ScriptSession::ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog)
    : out_(out), trace_(trace), hostLog_(hostLog) {}

ScriptSession::~ScriptSession() = default;

void ScriptSession::Execute(const ScriptLine& line) {
  const std::string& command = line.words[0];
  if (command == "start") return Start();
  if (command == "host" && line.words[1] == "resize")
    return resizeHost_(Int(line.words[2]), Int(line.words[3]));
  if (!form_) {
    if (TabletSetUp(line) || PaletteSetUp(line)) return;
    return SetUp(line);
  }
  if (TabletCommand(line) || PaletteCommand(line)) return;
  Command(line);
}

void ScriptSession::SetUp(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& what = w[1];
  if (what == "new") {
    setup_.imageFile.clear();
    setup_.newWidth = Int(w[2]);
    setup_.newHeight = Int(w[3]);
    if (w.size() == 7) setup_.newColor = {Int(w[4]), Int(w[5]), Int(w[6])};
  } else if (what == "image") {
    setup_.imageFile = w[2];
  } else if (what == "paper" && w.size() == 5) {
    setup_.paper = ScriptHostSetup::Paper::Grain;
    setup_.paperWidth = Int(w[2]);
    setup_.paperHeight = Int(w[3]);
    setup_.paperSeed = static_cast<uint32_t>(std::clamp(Number(w[4]), 0.0, 4294967295.0));
  } else if (what == "paper") {
    setup_.paper = w[2] == "none" ? ScriptHostSetup::Paper::None : ScriptHostSetup::Paper::File;
    setup_.paperFile = w[2];
  } else if (what == "wallpaper") {
    setup_.wallpaper = w[2];
  } else if (what == "tempdir") {
    // The text after the one space that follows the word, kept exactly.
    const size_t at = line.raw.find("tempdir") + 7;
    setup_.tempDir = at < line.raw.size() ? line.raw.substr(at + 1) : std::string();
  } else if (what == "fail") {
    setup_.failures.push_back({w[2], w.size() == 4 ? Int(w[3]) : 1});
  }
}

void ScriptSession::Start() {
  run_.trace = trace_;
  form_ = std::make_unique<Form1>(run_);
  AttachTablet();
  AttachThemeStore();
  Main(run_, MakeScriptHost(setup_, hostLog_, resizeHost_), *form_, *form_);
}

void ScriptSession::Timed(const std::string& kind, const std::function<void()>& action) {
  const auto begin = std::chrono::steady_clock::now();
  action();
  const std::chrono::duration<double, std::micro> spent =
      std::chrono::steady_clock::now() - begin;
  timings_[kind].push_back(spent.count());
}

void ScriptSession::Command(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& command = w[0];
  if (command == "client")
    return form_->SetClientSize(Int(w[1]), Int(w[2]));
  if (command == "down" || command == "move" || command == "up") return Pointer(line);
  if (command == "keydown" || command == "keyup") return Key(line);
  if (command == "keypress")
    return Timed(command, [&] { form_->Form_KeyPress(static_cast<unsigned char>(w[1][0])); });
  if (command == "paint") return Timed(command, [&] { form_->Form_Paint(); });
  if (command == "close") return Close(line);
  if (command == "save") return Save(line);
  if (command == "print") return Print(line);
  if (command == "expect") return Expect(line);
}

void ScriptSession::Pointer(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const float x = Float(w, 1, 0), y = Float(w, 2, 0);
  const auto button = ToInt16(Float(w, 3, 1));
  const auto shift = ToInt16(Float(w, 4, 0));
  Timed(w[0], [&] {
    if (w[0] == "down") form_->Form_MouseDown(button, shift, x, y);
    else if (w[0] == "move") form_->Form_MouseMove(button, shift, x, y);
    else form_->Form_MouseUp(button, shift, x, y);
  });
}

void ScriptSession::Key(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const auto code = static_cast<int16_t>(Int(w[1]));
  const auto shift = static_cast<int16_t>(w.size() > 2 ? Int(w[2]) : 0);
  Timed(w[0], [&] {
    if (w[0] == "keydown") form_->Form_KeyDown(code, shift);
    else form_->Form_KeyUp(code, shift);
  });
}

void ScriptSession::Close(const ScriptLine& line) {
  const bool yes = line.words.size() > 1 && line.words[1] == "yes";
  form_->askYesNo = [yes](const std::string&, const std::string&) { return yes; };
  Timed("close", [&] { form_->close(); });
}

void ScriptSession::Save(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  const QImage image = PlaneImage(run_.planes, w.size() > 2 ? w[2] : "working");
  if (!image.save(QString::fromStdString(w[1]), "PNG")) Stop(line, 2, "cannot write " + w[1]);
}

std::string ScriptSession::Read(const ScriptLine& line, const std::string& name) {
  const std::optional<std::string> value = ReadName(name, run_, *form_);
  if (!value) Stop(line, 2, "'" + name + "' cannot be read now");
  return *value;
}

void ScriptSession::Print(const ScriptLine& line) {
  for (size_t i = 1; i < line.words.size(); ++i)
    out_ << line.words[i] << "=" << Read(line, line.words[i]) << "\n";
  out_.flush();
}

void ScriptSession::Expect(const ScriptLine& line) {
  const std::string& name = line.words[1];
  const std::string want = RestOfLine(line.raw.substr(0, line.raw.find('#')), 2);
  const std::string trimmed = want.substr(0, want.find_last_not_of(" \t") + 1);
  const std::string have = Read(line, name);
  if (have != trimmed) Stop(line, 3, "expected " + name + " = " + trimmed + ", got " + have);
}

std::vector<std::string> ScriptSession::BenchLines() const {
  std::vector<std::string> lines;
  for (const auto& [kind, values] : timings_) {
    char text[200];
    std::snprintf(text, sizeof text, "bench %s count=%zu median_us=%.1f p99_us=%.1f max_us=%.1f",
                  kind.c_str(), values.size(), Percentile(values, 0.5),
                  Percentile(values, 0.99), Percentile(values, 1.0));
    lines.push_back(text);
  }
  return lines;
}

}  // namespace tavik
