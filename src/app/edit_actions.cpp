#include "app/edit_actions.h"

#include "core/error_text.h"
#include "core/run_error.h"

namespace tavik {

namespace {
void ShowWholeImage(Run& run) {
  const CanvasPlanes& p = run.planes;
  run.display->BlitPlanes(p.RPlane, p.GPlane, p.BPlane, 0, 0, p.ImageWidth - 1, p.ImageHeight - 1,
                          p.WorkingAlpha());
}
}  // namespace

void UndoButton(Run& run) {
  if (PopUndo(run.undo, run.planes)) ShowWholeImage(run);
}

void RedoButton(Run& run) {
  if (PopRedo(run.undo, run.planes)) ShowWholeImage(run);
}

void ClearButton(Run& run) {
  const CanvasPlanes& p = run.planes;
  try {
    PushUndo(run.undo, run.planes, 0, 0, float(p.ImageWidth - 1), float(p.ImageHeight - 1));
  } catch (const RunError& e) {
    run.messages->Tell("Clear is refused, since it could not be undone (" + ErrorReportText(e) +
                       "). The painting is as it was.");
    return;
  }
  clearbuffer(run.planes);
  ShowWholeImage(run);
}

}  // namespace tavik
