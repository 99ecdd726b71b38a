#include "main/gimp_plugin_run.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>

#include "app/error_report.h"
#include "app/run_ends.h"
#include "core/guarded_call.h"
#include "host/gimp/gimp_host.h"
#include "host/gimp/gimp_layer.h"
#include "host/gimp/timed_gimp_backend.h"
#include "main/gimp_recovery.h"
#include "main/interactive_run.h"
#include "main/quiet_platform_notices.h"
#include "script/script_runner.h"

namespace tavik {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Whether Qt has a screen to open: a display server named, or a platform
// chosen (offscreen among them).
bool HasScreen() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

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
// TAVIK_GIMP_BENCH=1 prints the script's timings and those of the calls
// into GIMP (bench/gimp_plugin_bench.sh). A non-interactive run leaves
// showing its sends on GIMP's displays to its caller.
int RunProgram(GimpBackend& untimed, int32_t drawable, int32_t display, bool nonInteractive,
               const std::string& script) {
  const char* bench = std::getenv("TAVIK_GIMP_BENCH");
  const bool timing = bench && *bench == '1';
  std::optional<TimedGimpBackend> timed;
  if (timing) timed.emplace(untimed);
  GimpBackend& gimp = timed ? *timed : untimed;
  static int argc = 1;
  static char name[] = "tavik-gimp";
  static char* argv[] = {name, nullptr};
  if (!script.empty()) QuietPlatformNotices();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavik");
  MessageBoxSink messages(ShowsWindows());
  const TopLevelErrorHandler outside = SetTopLevelErrorHandler(
      [&messages](const std::exception& e) { EndRunWithError(e, messages); });
  GimpHost* made = nullptr;  // the run's host, for a script's `host fill`
  auto makeHost = [&gimp, &made, drawable, display, nonInteractive]() -> std::unique_ptr<HostApp> {
    auto host = std::make_unique<GimpHost>(gimp, drawable, display, !nonInteractive);
    made = host.get();
    return host;
  };
  const HostFill fill = [&made](const QRect& rect, const std::array<uint8_t, 3>& colour) {
    if (made) made->FillAsThePainterWould(rect, colour);
  };
  const int status = !script.empty()
                         ? RunScript({script, "", "", timing, makeHost, false, "", fill})
                         : RunInGimp(gimp, drawable, display, makeHost, messages);
  SetTopLevelErrorHandler(outside);  // the sink ends with this run
  if (timed) {
    for (const std::string& line : timed->BenchLines()) std::cout << line << "\n";
    std::cout.flush();  // GIMP 3 may end the plug-in without flushing it
  }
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
  // A batch run needs no screen, and one without an X display may have none
  // Qt can open (GIMP 3 hands its plug-ins more of its environment than that).
  const bool batchWithoutX = nonInteractive && !Set("DISPLAY");
  if (batchWithoutX || !HasScreen()) {
    // GIMP run without a display: Qt would abort on opening it.
    if (script.empty())
      return Failed(Status::ExecutionError,
                    "Tavik needs a screen to paint on, and GIMP runs without one (DISPLAY is not "
                    "set); a session script runs without one (the plug-in's script argument)");
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const int status = RunProgram(gimp, drawable, display, nonInteractive, script);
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
