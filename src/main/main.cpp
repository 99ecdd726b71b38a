// The program's entry point: an interactive run on a picture file, or a
// session script.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <tuple>
#include <vector>

#include "app/error_report.h"
#include "core/guarded_call.h"
#include "host/file/file_host.h"
#include "journal/session_folders.h"
#include "main/command_line.h"
#include "main/interactive_run.h"
#include "main/journal_modes.h"
#include "main/quiet_platform_notices.h"
#include "main/timelapse_mode.h"
#include "script/script_runner.h"

namespace tavik {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool HasScreen() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

std::unique_ptr<FileHost> MakeFileHost(const CommandLine& line) {
  std::unique_ptr<FileHost> host;
  if (line.image.empty()) {
    host = FileHost::CreateNewFile(".", 800, 600);
    std::cout << "Tavik: painting on the new picture " << host->ImagePath() << std::endl;
  } else {
    host = FileHost::BoundToFile(line.image);
  }
  if (!line.paper.empty()) host->SetPaperFile(line.paper);
  if (!line.wallpaper.empty()) host->SetWallpaper(line.wallpaper);
  return host;
}

// Qt ends a run whose display cannot be opened with an abort and a page
// about reinstalling. While the application starts, its messages are held
// back; a fatal one becomes one line and status 2, and otherwise they are
// passed on once the start has worked.
struct StartMessages {
  static inline QtMessageHandler previous = nullptr;
  static inline std::vector<std::tuple<QtMsgType, QString>> held;

  static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
      held.emplace_back(type, message);
      return;
    }
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) display = std::getenv("DISPLAY");
    StandardErrorLines().Tell(std::string("The display \"") + (display ? display : "") +
                              "\" cannot be opened; is a display server running there?");
    std::_Exit(2);
  }
  static void Begin() { previous = qInstallMessageHandler(Hold); }
  static void End() {
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : held) qt_message_output(type, QMessageLogContext(), message);
    held.clear();
  }
};

// The newest painting a run left unsaved is offered first, to a person at
// the screen; recovering it is this run.
int RunInteractive(const CommandLine& line, MessageSink& messages) {
  if (ShowsWindows())
    if (const std::optional<SessionInfo> unsaved = OfferUnsavedPainting())
      return RecoverPainting(*unsaved, line.record, messages);
  std::unique_ptr<HostApp> host;
  InteractiveOptions options;
  options.recordTo = line.record;
  try {
    auto fileHost = MakeFileHost(line);
    // Byte for byte: a file name need not be UTF-8.
    std::error_code error;
    options.picture =
        std::filesystem::absolute(fileHost->ImagePath(), error).lexically_normal().string();
    host = std::move(fileHost);
  } catch (const std::exception& error) {
    EndRunWithError(error, messages);
  }
  return RunInteractiveOn([&host] { return std::move(host); }, messages, options);
}

// The journal commands need no screen but --replay; they run offscreen.
bool RunsOffscreen(const CommandLine& line) {
  return !line.script.empty() || !line.timelapse.empty() ||
         (line.recover && line.recoverId.empty());
}

int RunMain(int argc, char** argv) {
  // A file-size limit then fails the write (EFBIG) instead of killing the
  // run with the painting.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  const std::optional<CommandLine> line = ParseCommandLine(argc, argv, error);
  if (!line) {
    StandardErrorLines().Tell(error);
    std::cerr << kUsage;
    return 2;
  }
  if (line->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line->version) {
    std::printf("tavik %s\n", kVersion);
    return 0;
  }
  const bool script = RunsOffscreen(*line);
  if (!script && !HasScreen() && !Set("QT_QPA_PLATFORM")) {
    StandardErrorLines().Tell("There is no display to paint on (DISPLAY is not set); a session "
                              "script runs without one: tavik --script FILE");
    return 2;
  }
  if (script && !Set("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (script) QuietPlatformNotices();
  StartMessages::Begin();
  QApplication app(argc, argv);
  StartMessages::End();
  QApplication::setApplicationName("Tavik");
  // Boxes only where a person sees them: a script's run, offscreen, has lines.
  MessageBoxSink messages(ShowsWindows());
  SetTopLevelErrorHandler([&messages](const std::exception& e) { EndRunWithError(e, messages); });
  if (!line->script.empty())
    return RunScript({line->script,
                      line->trace,
                      line->hostLog,
                      line->bench,
                      {},
                      line->journal,
                      line->record,
                      {}});
  if (line->recover && line->recoverId.empty()) return ListUnsavedPaintings(messages);
  if (line->recover) return RecoverPainting(line->recoverId, line->record, messages);
  if (!line->replay.empty()) return ReplayJournal(line->replay, line->speed, messages);
  if (!line->timelapse.empty()) return MakeTimelapseFromCommandLine(*line, messages);
  return RunInteractive(*line, messages);
}

}  // namespace
}  // namespace tavik

int main(int argc, char** argv) { return tavik::RunMain(argc, argv); }
