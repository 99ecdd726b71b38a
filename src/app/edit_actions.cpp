/*
 * Undo, Redo and Clear change the whole canvas, then redraw all of it from the working planes.
 * Undo and Redo redraw only when the history had a step to apply. Clear records the whole image
 * first, so a refused record leaves the painting as it was.
 */
#include "app/edit_actions.h"

#include "core/error_text.h"
#include "core/run_error.h"

namespace tavik {

namespace {
void ShowWholeImage(const EditOwners& owners) {
  const CanvasPlanes& p = owners.planes;
  // The rectangle is inclusive: a 640 x 480 image is drawn from 0,0 to 639,479.
  owners.display.BlitPlanes(p.RPlane, p.GPlane, p.BPlane, 0, 0, p.ImageWidth - 1, p.ImageHeight - 1,
                            p.WorkingAlpha());
}
}  // namespace

void UndoButton(const EditOwners& owners) {
  if (PopUndo(owners.undo, owners.planes)) ShowWholeImage(owners);
}

void RedoButton(const EditOwners& owners) {
  if (PopRedo(owners.undo, owners.planes)) ShowWholeImage(owners);
}

void ClearButton(const EditOwners& owners) {
  const CanvasPlanes& p = owners.planes;
  try {
    PushUndo(owners.undo, owners.planes, 0, 0, float(p.ImageWidth - 1), float(p.ImageHeight - 1));
  } catch (const RunError& e) {
    owners.messages.Tell("Clear is refused, since it could not be undone (" + ErrorReportText(e) +
                         "). The painting is as it was.");
    return;
  }
  clearbuffer(owners.planes);
  ShowWholeImage(owners);
}

}  // namespace tavik
