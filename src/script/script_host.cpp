#include "script/script_host.h"

#include "host/file_host.h"
#include "host/host_recorder.h"

namespace tavik {

namespace {

// Owns the file host that the recorder in front of it passes calls to.
struct FileHostHolder {
  std::unique_ptr<FileHost> file;
};

// Owns a host made elsewhere, behind the recorder.
struct GivenHostHolder {
  std::unique_ptr<HostApp> given;
};

class RecordedGivenHost : private GivenHostHolder, public HostRecorder {
 public:
  RecordedGivenHost(std::unique_ptr<HostApp> host, std::ostream* log)
      : GivenHostHolder{std::move(host)}, HostRecorder(*given, log) {}
};

class RecordedFileHost : private FileHostHolder, public HostRecorder {
 public:
  RecordedFileHost(std::unique_ptr<FileHost> host, std::ostream* log)
      : FileHostHolder{std::move(host)}, HostRecorder(*file, log) {}
  FileHost& fileHost() { return *file; }
};

std::unique_ptr<FileHost> MakeFileHost(const ScriptHostSetup& setup) {
  auto host = std::make_unique<FileHost>();
  if (setup.imageFile.empty())
    host->NewImage(setup.newWidth, setup.newHeight, uint8_t(setup.newColor[0]),
                   uint8_t(setup.newColor[1]), uint8_t(setup.newColor[2]));
  else
    host->BindToFile(setup.imageFile);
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

}  // namespace

std::unique_ptr<HostApp> MakeScriptHost(const ScriptHostSetup& setup, std::ostream* log,
                                        std::function<void(int32_t, int32_t)>& resize) {
  auto host = std::make_unique<RecordedFileHost>(MakeFileHost(setup), log);
  for (const ScriptHostSetup::Failure& failure : setup.failures)
    host->failFrom(failure.method, failure.fromCall);
  FileHost& file = host->fileHost();
  resize = [&file](int32_t w, int32_t h) { file.Resize(w, h); };
  return host;
}

std::unique_ptr<HostApp> MakeGivenScriptHost(std::unique_ptr<HostApp> host,
                                             const ScriptHostSetup& setup, std::ostream* log) {
  auto recorded = std::make_unique<RecordedGivenHost>(std::move(host), log);
  for (const ScriptHostSetup::Failure& failure : setup.failures)
    recorded->failFrom(failure.method, failure.fromCall);
  return recorded;
}

}  // namespace tavik
