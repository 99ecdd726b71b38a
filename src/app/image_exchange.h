#pragma once
// Moving the image and the paper between the canvas and the host.
#include "app/run.h"

namespace tavik {

// The send sequence: the host saves an undo state of its own, then takes
// the three working planes (and alpha, for a picture with it) and
// redisplays its image.
void SendImage(Run& run);

// Send image from the palette: a send that fails leaves the run, its planes
// and its history as they were; the returned text says what failed (empty
// when the host took the image).
std::string SendImageKeepingRun(Run& run);

// Takes the host's current image in, undoably, with its alpha when the
// canvas has alpha and the host's selection as it is now (the selection is
// not part of the undo). An image of another size than
// the canvas, or one the host fails to give, is refused and the planes and
// the history stay as they were; the returned text says why (empty when the
// image was taken).
std::string GetImage(Run& run);

// Writes the working planes as a new PNG in `folder` and returns its path:
// the painting is kept when the host could not take it at closing.
std::string RescueImage(const Run& run, const std::string& folder);

// Keeps the painting in a rescue file in the temporary folder, tells the
// user where (or that it is lost), and marks the run as one whose painting
// did not reach the host. `why` says what happened.
void KeepPaintingElsewhere(Run& run, const std::string& why);

// Keeps a copy of a painting the user chose to drop, and tells where; the
// run's outcome is not touched.
void KeepCourtesyCopy(const Run& run, const std::string& why);

// Takes the host's current paper texture; the next stroke is grained by it.
void GetPaper(Run& run);

// The host's planes must cover the canvas; a host whose image changed size
// between two calls would otherwise break the planes' invariant.
void RequireImageSize(const Plane& plane, const CanvasPlanes& planes);

}  // namespace tavik
