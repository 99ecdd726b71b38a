#include "main/interactive_run.h"

#include <QApplication>
#include <iostream>

#include "app/error_report.h"
#include "app/main_sequence.h"
#include "app/run_ends.h"
#include "app/session_folders.h"
#include "app/session_journal.h"
#include "window/form1.h"

namespace tavik {

bool ShowsWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

namespace {

// No state folder or no room there: the run goes on without a journal.
std::unique_ptr<SessionJournal> OpenJournal(const InteractiveOptions& options) {
  if (options.picture.empty()) return nullptr;
  std::string why;
  const std::string sessions = SessionsFolder(&why);
  try {
    if (sessions.empty()) throw std::runtime_error(why);
    BoundSessions(sessions);
    auto journal = std::make_unique<SessionJournal>(sessions, options.picture, options.gimp);
    journal->recordTo = options.recordTo;
    return journal;
  } catch (const std::exception& error) {
    std::cerr << "Tavik: no session journal for this run (" << error.what()
              << "); a crash would lose the painting since the last send\n";
    return nullptr;
  }
}

}  // namespace

int RunInteractiveOn(const HostFactory& makeHost, const InteractiveOptions& options) {
  ShowErrorsInMessageBox(ShowsWindows());
  Run run;
  const std::unique_ptr<SessionJournal> journal = OpenJournal(options);
  run.journal = journal.get();
  const RunEnds ends(run);
  Form1 form(run);
  form.settingsFile = UserSettingsPath();
  try {
    Main(run, makeHost(), form, form);
  } catch (const std::exception& error) {
    EndRunWithError(error);
  }
  const int status = QApplication::exec();
  if (journal) journal->Finish(false);  // after a clean end, already removed
  run.journal = nullptr;
  return status != 0 ? status : run.PaintingNotSent ? 1 : 0;
}

}  // namespace tavik
