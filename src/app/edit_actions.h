#pragma once
// The edits of the whole image: Undo, Redo and Clear.
#include "core/message_sink.h"
#include "engine/canvas_planes.h"
#include "engine/undo_history.h"
#include "view/display.h"

namespace tavik {

// What the edits touch: the planes and their history, the display that
// shows the result, and the voice that says a Clear was refused.
struct EditOwners {
  CanvasPlanes& planes;
  UndoHistory& undo;
  CanvasDisplay& display;
  MessageSink& messages;
};

// Takes back the newest change; with an empty history nothing happens.
void UndoButton(const EditOwners& owners);
// Gives back the newest change an undo took back, until the next change.
void RedoButton(const EditOwners& owners);
// Clears the image to white, undoably. When the undo record cannot be kept
// the image is left as it is: clearing it would lose the painting.
void ClearButton(const EditOwners& owners);

}  // namespace tavik
