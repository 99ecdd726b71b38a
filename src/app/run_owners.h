#pragma once
// The one place where the run is cut into the few owners each app action
// takes, as the engine takes its EngineContext. Main, Form1 and Form2 are the
// run's own wiring and keep the whole Run; what they call takes only these.
#include "app/edit_actions.h"
#include "app/image_exchange.h"
#include "app/run.h"
#include "app/run_ends.h"
#include "app/stroke_capture.h"
#include "app/view_controls.h"
#include "journal/journal_entry.h"

namespace tavik {

// The display is made after the canvas window: the makers that reach it
// are called once it exists.
ViewOwners ViewOwnersOf(Run& run);
EditOwners EditOwnersOf(Run& run);
// With the host bound (Main binds it first).
ExchangeOwners ExchangeOwnersOf(Run& run);
// These hold the run's journal pointer itself: the journal may be dropped,
// or begun, after they are made.
RescueOwners RescueOwnersOf(Run& run);
JournalOwners JournalOwnersOf(Run& run);
CaptureOwners CaptureOwnersOf(Run& run);

}  // namespace tavik
