#include "script/script_session.h"

#include <algorithm>

#include "app/main_sequence.h"
#include "window/form1.h"

namespace tavik {

ScriptSession::ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog,
                             HostFactory givenHost)
    : context_(out), trace_(trace), hostLog_(hostLog), givenHost_(std::move(givenHost)) {}

// The window goes first: its tablet platform and theme store lean on the
// command groups.
ScriptSession::~ScriptSession() { context_.form.reset(); }

void ScriptSession::Execute(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[0] == "start") return context_.Timed("start", [&] { Start(); });
  if (w[0] == "host" && w[1] == "resize") return resizeHost_(Int(w[2]), Int(w[3]));
  if (!context_.form) {
    if (tablet_.SetUp(line) || palette_.SetUp(line)) return;
    return HostSetUp(line);
  }
  if (tablet_.Command(line) || palette_.Command(line)) return;
  canvas_.Command(line);
}

void ScriptSession::HostSetUp(const ScriptLine& line) {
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
  Run& run = context_.run;
  run.trace = trace_;
  context_.form = std::make_unique<Form1>(run);
  // Nobody is there to answer: a picture someone else changed keeps their
  // version, and the painting is saved beside it.
  run.AskAboutOtherVersion = nullptr;
  tablet_.Attach(*context_.form);
  palette_.AttachStores(*context_.form);
  std::unique_ptr<HostApp> host = givenHost_
                                     ? MakeGivenScriptHost(givenHost_(), setup_, hostLog_)
                                     : MakeScriptHost(setup_, hostLog_, resizeHost_);
  Main(run, std::move(host), *context_.form, *context_.form);
}

}  // namespace tavik
