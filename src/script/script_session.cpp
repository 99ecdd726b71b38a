#include "script/script_session.h"

#include <algorithm>
#include <filesystem>

#include "app/main_sequence.h"
#include "app/run_ends.h"
#include "app/run_owners.h"
#include "core/run_error.h"
#include "journal/session_host.h"
#include "journal/session_journal.h"
#include "window/form1.h"

namespace tavik {

ScriptSession::ScriptSession(std::ostream& out, std::ostream* trace, std::ostream* hostLog,
                             SessionOptions options)
    : context_(out), trace_(trace), hostLog_(hostLog), options_(std::move(options)) {
  journalLines_.wait = options_.wait;
  if (options_.messages) context_.run.messages = options_.messages;
}

// The window goes first: its tablet platform and theme store lean on the
// command groups. An unfinished run leaves its journal for recovery.
ScriptSession::~ScriptSession() {
  runEnds_.reset();
  if (journal_) journal_->Finish(false);  // kept as the run left it, and --record written
  context_.form.reset();
  context_.run.journal = nullptr;
}

void ScriptSession::Execute(const ScriptLine& line) {
  if (runEnds_) runEnds_->EndIfSignalled();
  const std::vector<std::string>& w = line.words;
  if (w[0] == "start") return context_.Timed("start", [&] { Start(); });
  if (w[0] == "host" && w[1] == "resize") return resizeHost_(Int(w[2]), Int(w[3]));
  if (w[0] == "host" && w[1] == "fill") return FillHost(w);
  if (!context_.form) {
    if (tablet_.SetUp(line) || palette_.SetUp(line)) return;
    return HostSetUp(line);
  }
  if (w[0] == "host") return HostPictures(line);
  if (tablet_.Command(line) || palette_.Command(line) || journalLines_.Command(line)) return;
  canvas_.Command(line);
}

void ScriptSession::FillHost(const std::vector<std::string>& w) {
  if (!options_.fillHost)
    throw RunError(errors::InvalidCall,
                   "host fill needs the host of another program, as inside GIMP; this run's "
                   "host is a picture file");
  const auto channel = [&w](size_t at) { return uint8_t(std::clamp(Int(w[at]), 0, 255)); };
  options_.fillHost(QRect(Int(w[2]), Int(w[3]), Int(w[4]), Int(w[5])),
                    {channel(6), channel(7), channel(8)});
}

// After the start, the host gives a kept picture or paper from now on.
void ScriptSession::HostPictures(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[1] == "picture") sessionHost_->GivePicture(w[2]);
  else if (w[1] == "selection") sessionHost_->GiveSelection(w[2]);
  else if (w[1] == "paper") sessionHost_->GivePaper(w[2]);
  else if (w[1] == "backdrop") sessionHost_->GiveBackdrop(BackdropOfLine(w));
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
  } else if (what == "picture") {
    setup_.pictureFile = w[2];
  } else if (what == "selection") {
    setup_.selectionFile = w[2];
  } else if (what == "backdrop") {
    setup_.backdrop = w;
  } else if (what == "paper" && options_.givenHost) {
    setup_.keptPaper = w[2];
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

// A journal that cannot be made is said once; the run goes on without it.
void ScriptSession::StartJournal() {
  if (options_.journalSessions.empty()) return;
  try {
    // A script names the picture file its host holds, if any.
    std::string picture = options_.picture;
    // Byte for byte: a file name need not be UTF-8.
    std::error_code error;
    if (picture.empty() && !setup_.imageFile.empty())
      picture = std::filesystem::absolute(setup_.imageFile, error).lexically_normal().string();
    journal_ = std::make_unique<SessionJournal>(options_.journalSessions, picture, options_.gimp);
    journal_->recordTo = options_.recordTo;
    journal_->messages = context_.run.messages;
    context_.run.journal = journal_.get();
    runEnds_ = std::make_unique<RunEnds>(RescueOwnersOf(context_.run));
  } catch (const std::exception& error) {
    context_.run.messages->Note(std::string("This run keeps no session journal (") + error.what() +
                                ").");
  }
}

void ScriptSession::Start() {
  Run& run = context_.run;
  run.trace = trace_;
  // The host first: a kept picture that cannot be read stops the start
  // before there is a canvas without a host.
  std::unique_ptr<HostApp> host =
      options_.givenHost
          ? MakeGivenScriptHost(options_.givenHost(), setup_, hostLog_, &sessionHost_)
          : MakeScriptHost(setup_, hostLog_, resizeHost_, &sessionHost_);
  context_.form = std::make_unique<Form1>(run);
  if (options_.interactive) {
    context_.form->settingsFile = options_.settingsFile;
  } else {
    // Nobody is there to answer: a picture someone else changed keeps their
    // version, and the painting is saved beside it.
    run.AskAboutOtherVersion = nullptr;
    tablet_.Attach(*context_.form);
    palette_.AttachStores(*context_.form);
  }
  if (!resizeHost_) resizeHost_ = [](int32_t, int32_t) {};
  StartJournal();
  Main(run, std::move(host), *context_.form, *context_.form);
  started_ = true;
}

}  // namespace tavik
