/*
 * Runs one interactive session on a host. An optional session journal is opened first, then the
 * canvas form drives the main sequence until Qt's event loop returns. The journal outlives that
 * loop: it is finished and unhooked from the run before the status is worked out. An exception
 * while the main sequence starts goes to EndRunWithError.
 */
#include "main/interactive_run.h"

#include <QApplication>
#include <string>

#include "app/error_report.h"
#include "app/main_sequence.h"
#include "app/run_ends.h"
#include "app/run_owners.h"
#include "journal/session_folders.h"
#include "journal/session_journal.h"
#include "window/form1.h"

namespace tavik {

// Qt's offscreen and minimal platforms draw nothing a person sees; any other platform name counts
// as showing windows.
bool ShowsWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform != "offscreen" && platform != "minimal";
}

namespace {

// No state folder or no room there: the run goes on without a journal.
std::unique_ptr<SessionJournal> OpenJournal(const InteractiveOptions& options,
                                            MessageSink& messages) {
  // Without a picture name the journal would have nothing to name, so none is kept.
  if (options.picture.empty()) return nullptr;
  std::string why;
  const std::string sessions = SessionsFolder(&why);
  try {
    // An empty folder name becomes an exception carrying the reason SessionsFolder gave, so both
    // kinds of failure end in the one note below.
    if (sessions.empty()) throw std::runtime_error(why);
    BoundSessions(sessions);
    auto journal = std::make_unique<SessionJournal>(sessions, options.picture, options.gimp);
    journal->recordTo = options.recordTo;
    journal->messages = &messages;
    return journal;
  } catch (const std::exception& error) {
    messages.Note(std::string("This run keeps no session journal (") + error.what() +
                  "); a crash would lose the painting since the last send.");
    return nullptr;
  }
}

}  // namespace

int RunInteractiveOn(const HostFactory& makeHost, MessageSink& messages,
                     const InteractiveOptions& options) {
  Run run;
  run.messages = &messages;
  const std::unique_ptr<SessionJournal> journal = OpenJournal(options, messages);
  run.journal = journal.get();
  const RunEnds ends(RescueOwnersOf(run));
  Form1 form(run);
  form.settingsFile = UserSettingsPath();
  try {
    Main(run, makeHost(), form, form);
  } catch (const std::exception& error) {
    EndRunWithError(error, messages);
  }
  const int status = QApplication::exec();
  if (journal) journal->Finish(false);  // after a clean end, already removed
  run.journal = nullptr;
  // A nonzero status from Qt wins; otherwise 1 when the painting never reached the host, so exec
  // returning 0 with PaintingNotSent set gives 1.
  return status != 0 ? status : run.PaintingNotSent ? 1 : 0;
}

}  // namespace tavik
