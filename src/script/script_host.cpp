/*
 * Builds the host a session script runs against, in three layers. A file host is made and set up
 * from the ScriptHostSetup. A session host wraps it and gives the kept picture, selection, paper
 * and backdrop. A recorder wraps that, logs each call and fails the named methods from a given
 * call on. MakeScriptHost also hands back a resize function that reaches the file host past both
 * wrappers, while MakeGivenScriptHost applies only the session and failure settings to a host made
 * elsewhere.
 */
#include "script/script_host.h"

#include <cstdlib>

#include "host/file/file_host.h"
#include "host/file/picture_file.h"
#include "host/host_recorder.h"
#include "host/image_planes.h"
#include "journal/session_host.h"

namespace tavik {

namespace {

// Owns the host that the recorder in front of it passes calls to.
struct HostHolder {
  std::unique_ptr<HostApp> host;
};

// Bases are built in the order they are listed, so HostHolder takes ownership of the host before
// HostRecorder's constructor is given *host.
class RecordedHost : private HostHolder, public HostRecorder {
 public:
  RecordedHost(std::unique_ptr<HostApp> made, std::ostream* log)
      : HostHolder{std::move(made)}, HostRecorder(*host, log) {}
};

std::unique_ptr<FileHost> MakeFileHost(const ScriptHostSetup& setup) {
  auto host = std::make_unique<FileHost>();
  // An empty imageFile means a new image of the set size and colour; each colour int is cast to a
  // byte.
  if (setup.imageFile.empty())
    host->NewImage(setup.newWidth, setup.newHeight, uint8_t(setup.newColor[0]),
                   uint8_t(setup.newColor[1]), uint8_t(setup.newColor[2]));
  else host->BindToFile(setup.imageFile);
  switch (setup.paper) {
    case ScriptHostSetup::Paper::BuiltIn: break;
    case ScriptHostSetup::Paper::Grain:
      host->SetPaperGrain(setup.paperWidth, setup.paperHeight, setup.paperSeed);
      break;
    case ScriptHostSetup::Paper::File: host->SetPaperFile(setup.paperFile); break;
    case ScriptHostSetup::Paper::None: host->SetNoPaper(); break;
  }
  host->SetWallpaper(setup.wallpaper);
  if (setup.tempDir) host->SetTempDir(*setup.tempDir);
  return host;
}

std::array<Plane, 4> BackdropSide(const std::string& file) {
  // The word none gives a side of four default planes, with no picture read.
  if (file == "none") return {};
  return SplitChannels(ReadPicture(file).image);
}

}  // namespace

Backdrop BackdropOfLine(const std::vector<std::string>& w) {
  Backdrop backdrop;
  // Any other word count gives the default backdrop. An unknown look name gives the default look,
  // and a strength that strtod cannot read counts as 0.
  if (w.size() != 6) return backdrop;
  backdrop.under = BackdropSide(w[2]);
  backdrop.over = BackdropSide(w[3]);
  backdrop.look =
      LayerLookNamed(w[4], float(std::strtod(w[5].c_str(), nullptr))).value_or(LayerLook{});
  return backdrop;
}

std::unique_ptr<HostApp> MakeScriptHost(const ScriptHostSetup& setup, std::ostream* log,
                                        std::function<void(int32_t, int32_t)>& resize,
                                        SessionHost** session) {
  std::unique_ptr<FileHost> file = MakeFileHost(setup);
  FileHost& fileHost = *file;
  // The lambda holds a reference to the file host, which then lives inside the returned host;
  // resize may be called only while that host exists.
  resize = [&fileHost](int32_t w, int32_t h) { fileHost.Resize(w, h); };
  return MakeGivenScriptHost(std::move(file), setup, log, session);
}

std::unique_ptr<HostApp> MakeGivenScriptHost(std::unique_ptr<HostApp> host,
                                             const ScriptHostSetup& setup, std::ostream* log,
                                             SessionHost** session) {
  auto kept = std::make_unique<SessionHost>(std::move(host));
  if (!setup.pictureFile.empty()) kept->GivePicture(setup.pictureFile);
  if (!setup.selectionFile.empty()) kept->GiveSelection(setup.selectionFile);
  if (!setup.keptPaper.empty()) kept->GivePaper(setup.keptPaper);
  if (!setup.backdrop.empty()) kept->GiveBackdrop(BackdropOfLine(setup.backdrop));
  // The pointer is taken before ownership moves into the recorder, and it stays valid as long as
  // the returned host lives.
  if (session) *session = kept.get();
  auto recorded = std::make_unique<RecordedHost>(std::move(kept), log);
  for (const ScriptHostSetup::Failure& failure : setup.failures)
    recorded->FailFrom(failure.method, failure.fromCall);
  return recorded;
}

}  // namespace tavik
