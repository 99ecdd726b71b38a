#include "main/gimp_plugin_run.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>

#include "app/error_report.h"
#include "app/run_ends.h"
#include "core/guarded_call.h"
#include "host/gimp/gimp_host.h"
#include "host/gimp/gimp_layer.h"
#include "main/gimp_recovery.h"
#include "main/interactive_run.h"
#include "main/quiet_platform_notices.h"
#include "script/script_runner.h"

namespace tavik {

namespace {

// The plug-in's own lines on GIMP's standard error, before or after a run.
GimpRunOutcome Failed(GimpRunOutcome::Status status, const std::string& message) {
  LineSink(std::cerr, "tavik-gimp: ").Note(message);
  return {status, message};
}

// A painting this image's last run left unsaved is offered first; the run
// keeps a journal naming the image and the layer.
int RunInGimp(GimpBackend& gimp, int32_t drawable, int32_t display, const HostFactory& makeHost,
              MessageSink& messages) {
  const int32_t image = gimp.ImageOf(drawable);
  if (ShowsWindows())
    if (const std::optional<SessionInfo> unsaved = OfferGimpPainting(gimp, image))
      return RecoverGimpPainting(gimp, *unsaved, display, messages);
  InteractiveOptions options;
  options.picture = GimpImageName(gimp, image);
  options.gimp = {image, drawable};
  return RunInteractiveOn(makeHost, messages, options);
}

// The program needs a QApplication for the whole of one run.
int RunProgram(GimpBackend& gimp, int32_t drawable, int32_t display, const std::string& script) {
  static int argc = 1;
  static char name[] = "tavik-gimp";
  static char* argv[] = {name, nullptr};
  if (!script.empty()) QuietPlatformNotices();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavik");
  MessageBoxSink messages(ShowsWindows());
  const TopLevelErrorHandler outside = SetTopLevelErrorHandler(
      [&messages](const std::exception& e) { EndRunWithError(e, messages); });
  auto makeHost = [&gimp, drawable, display]() -> std::unique_ptr<HostApp> {
    return std::make_unique<GimpHost>(gimp, drawable, display);
  };
  // TAVIK_GIMP_BENCH=1 prints the script's timings (bench/gimp_plugin_bench.sh).
  const char* bench = std::getenv("TAVIK_GIMP_BENCH");
  const int status = !script.empty()
                         ? RunScript({script, "", "", bench && *bench == '1', makeHost, false, ""})
                         : RunInGimp(gimp, drawable, display, makeHost, messages);
  SetTopLevelErrorHandler(outside);  // the sink ends with this run
  return status;
}

}  // namespace

GimpRunOutcome RunTavikOnLayer(GimpBackend& gimp, int32_t drawable, int32_t display,
                               bool nonInteractive, const std::string& script) {
  using Status = GimpRunOutcome::Status;
  const std::string why = WhyGimpLayerCannotBePainted(gimp, drawable);
  // GIMP shows the message of a failed procedure to the painter itself.
  if (!why.empty()) return Failed(Status::ExecutionError, why);
  if (script.empty() && nonInteractive)
    return Failed(Status::CallingError,
                  "plug-in-tavik needs a session script when it runs non-interactively");
  const int status = RunProgram(gimp, drawable, display, script);
  if (status != 0)
    return Failed(Status::ExecutionError, "Tavik ended with status " + std::to_string(status) +
                                              (script.empty() ? "" : " running " + script));
  return {};
}

namespace {

bool IsPipeReadEnd(const char* argument) {
  const int fd = std::atoi(argument);
  struct stat info {};
  return fd > 2 && fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) &&
         (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY;
}

}  // namespace

void WatchGimpPipe(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], "-gimp") != 0) return;
  for (int i : {2, 3})
    if (IsPipeReadEnd(argv[i])) return WatchHostPipeOf(std::atoi(argv[i]), "GIMP");
}

void EndRunAsGimpEnded() { EndWatchedRunAsHostEnded("GIMP"); }

GimpRunOutcome RefuseLayerCount(size_t count) {
  return Failed(GimpRunOutcome::Status::ExecutionError,
                count == 0 ? "Tavik paints on a layer, and none is selected. Select one layer in "
                             "GIMP's Layers dialog, then run Tavik again."
                           : "Tavik paints on one layer at a time, and " + std::to_string(count) +
                                 " are selected. Select just one in GIMP's Layers dialog, then "
                                 "run Tavik again. No layer was changed.");
}

}  // namespace tavik
