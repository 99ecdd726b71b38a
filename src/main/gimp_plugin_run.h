#pragma once
// One run of the program inside GIMP, whichever libgimp the plug-in speaks:
// the checks before it and the program on the layer, interactively or,
// with a session script, without a person.
#include <cstdint>
#include <string>

#include "host/gimp/gimp_backend.h"

namespace tavik {

// How the run ended: a message for GIMP to show when it failed.
struct GimpRunOutcome {
  enum class Status { Success, CallingError, ExecutionError };
  Status status = Status::Success;
  std::string message;
};

// Runs the program on the drawable, above the display's window (0: none).
// nonInteractive: GIMP asked for no dialogs, so a session script is needed.
GimpRunOutcome RunTavikOnLayer(GimpBackend& gimp, int32_t drawable, int32_t display,
                               bool nonInteractive, const std::string& script);

// GIMP starts a plug-in with "-gimp READ-FD WRITE-FD MODE ..." (GIMP 2.10)
// or "-gimp PROTOCOL READ-FD WRITE-FD MODE ..." (GIMP 3): GIMP ending closes
// the pipe the plug-in reads, which then ends a run with its painting
// rescued instead of leaving it to die at its next call to GIMP.
void WatchGimpPipe(int argc, char** argv);
// libgimp quits the plug-in itself when it finds GIMP gone: its quit hook
// calls this, which rescues a run under way first.
void EndRunAsGimpEnded();

// The outcome of a call that named `count` layers, more than the one the
// program paints on: nothing is painted.
GimpRunOutcome RefuseLayerCount(size_t count);

}  // namespace tavik
