#include "app/closing_policy.h"

#include <exception>

#include "app/image_exchange.h"
#include "app/run_owners.h"
#include "core/run_error.h"
#include "engine/undo_history.h"

namespace tavik {

const char* const kProgramTitle = "Tavik";

std::string SizeChangedQuestion(const std::string& hostName) {
  return "Can't copy buffer back to " + hostName +
         " because the buffer size has changed\r"
         "Lose all changes?";
}

std::string NothingWrittenQuestion(const std::string& what) {
  return what + ".\r\rThe painting is still open. Free some space on the disk, or make the "
                "picture's folder writable, then close again to write it; or close now and "
                "lose the painting.\r\rClose and lose the painting?";
}

namespace {

// A send that runs out of memory is tried once more without the undo
// history, which the closing window no longer needs.
bool SendAtClosing(Run& run) {
  try {
    return SendImage(ExchangeOwnersOf(run));
  } catch (const std::exception& error) {
    if (AsRunError(error).Number() != errors::OutOfMemory) throw;
    ClearUndoHistory(run.undo);
    return SendImage(ExchangeOwnersOf(run));
  }
}

// The window closes as the host failed, but the painting is not lost with
// it: a copy goes to Tavik's own folder and the user is told where. Where
// that cannot be written either, the window stays open unless the user
// says to close it; returns whether it closes.
bool KeepUnsentPainting(Run& run, const RunError& why, const AskYesNo& ask) {
  // Room for the copy; the history stays where memory was not what failed,
  // since the window may stay open.
  if (why.Number() == errors::OutOfMemory) ClearUndoHistory(run.undo);
  const std::string failed = KeepPaintingElsewhere(
      ExchangeOwnersOf(run), "The picture could not be sent back to " +
                                 run.HostApp->HostDisplayName() + " (" + why.Text() + ")");
  if (failed.empty()) return true;
  if (!ask(kProgramTitle, NothingWrittenQuestion(failed))) {
    run.KeptNowhere = failed;
    return false;
  }
  run.PaintingNotSent = true;
  run.messages->Tell(failed + ". The painting is lost, as you chose.");
  return true;
}

}  // namespace

bool ReadyToClose(Run& run, const AskYesNo& ask) {
  try {
    HostApp& host = *run.HostApp;
    const int32_t w = host.Qrv_BufferWidth(), h = host.Qrv_BufferHeight();
    if (w == run.planes.ImageWidth && h == run.planes.ImageHeight)
      return SendAtClosing(run);  // false: the user cancelled over a changed picture
    if (!ask(kProgramTitle, SizeChangedQuestion(host.HostDisplayName()))) return false;
    // The painter chose to drop the painting: a copy kept as a courtesy is
    // no failure of the run.
    KeepCourtesyCopy(ExchangeOwnersOf(run),
                     "The picture changed size, so the painting was not sent back, as you chose");
    return true;
  } catch (const std::exception& error) {
    return KeepUnsentPainting(run, AsRunError(error), ask);
  }
}

}  // namespace tavik
