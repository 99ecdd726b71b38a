#pragma once
// The edits of the whole image: Undo, Redo and Clear.
#include "app/run.h"

namespace tavik {

// Takes back the newest change; with an empty history nothing happens.
void UndoButton(Run& run);
// Gives back the newest change an undo took back, until the next change.
void RedoButton(Run& run);
// Clears the image to white, undoably. When the undo record cannot be kept
// the image is left as it is: clearing it would lose the painting.
void ClearButton(Run& run);

}  // namespace tavik
