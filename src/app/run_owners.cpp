/*
 * Cuts one Run into the owner bundles its actions take, bound to the run's own members; a display,
 * messages or host dereferenced here must already exist.
 */
#include "app/run_owners.h"

namespace tavik {

ViewOwners ViewOwnersOf(Run& run) { return {run.view, *run.display, run.planes, *run.messages}; }

EditOwners EditOwnersOf(Run& run) { return {run.planes, run.undo, *run.display, *run.messages}; }

ExchangeOwners ExchangeOwnersOf(Run& run) {
  return {*run.HostApp,  run.planes,          run.undo,
          *run.messages, run.PaintingNotSent, run.AskAboutOtherVersion};
}

// The journal and host holders are bound, not read, so a later change to them reaches a rescue.
RescueOwners RescueOwnersOf(Run& run) {
  return {run.planes, run.journal, *run.messages, run.HostApp};
}

JournalOwners JournalOwnersOf(Run& run) { return {run.journal, run.view, run.pen, run.feel}; }

CaptureOwners CaptureOwnersOf(Run& run) {
  return {run.planes, run.tables,  run.tools, run.color,   run.pen,   run.feel,     run.view,
          run.stroke, run.capture, run.undo,  run.display, run.trace, *run.messages};
}

}  // namespace tavik
