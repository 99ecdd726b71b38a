#pragma once
// Moving the image and the paper between the canvas and the host.
#include <functional>
#include <string>

#include "core/message_sink.h"
#include "engine/canvas_planes.h"
#include "engine/undo_history.h"
#include "host/host.h"
#include "view/display.h"

namespace tavik {

// What moving the image touches: the host and the planes, the history that
// makes a Get undoable, the voice, the run's mark that its painting did not
// reach the host, and the question about a picture someone else changed.
struct ExchangeOwners {
  HostApp& host;
  CanvasPlanes& planes;
  UndoHistory& undo;
  MessageSink& messages;
  bool& paintingNotSent;
  // Unset: the other version is kept and the painting saved beside it.
  const std::function<OtherVersion(const std::string& question)>& askAboutOtherVersion;
};

// The send sequence: the host saves an undo state of its own, then takes
// the three working planes (and alpha, for a picture with it) and
// redisplays its image. When the picture changed since the host last read
// or wrote it, the user is asked first whether to keep that version (the
// painting saved beside it), overwrite it, or cancel. Returns false when the
// user cancelled: nothing was written.
bool SendImage(const ExchangeOwners& owners);

// The question asked when the host's picture changed under the painting;
// `what` says what happened.
std::string OtherVersionQuestion(const std::string& what);

// Send image from the palette: a send that fails leaves the run, its planes
// and its history as they were; the returned text says what failed (empty
// when the host took the image or the user cancelled).
std::string SendImageKeepingRun(const ExchangeOwners& owners);

// Takes the host's current image in, undoably, with its alpha when the
// canvas has alpha and the host's selection as it is now (the selection is
// not part of the undo). An image of another size than
// the canvas, or one the host fails to give, is refused and the planes and
// the history stay as they were; the returned text says why (empty when the
// image was taken).
std::string GetImage(const ExchangeOwners& owners, CanvasDisplay& display);

// Writes the working planes as a new PNG in `folder`, readable by this
// user only, and returns its path: the painting is kept when the host could
// not take it at closing.
std::string RescueImage(const CanvasPlanes& planes, const std::string& folder);

// Keeps the painting in a rescue file in Tavik's own state folder (never
// the shared temporary folder), tells the user where, and marks the run as
// one whose painting did not reach the host. `why` says what happened.
// Where no rescue file can be written either, nothing is marked and the
// returned text says what failed (else it is empty): the caller keeps the
// painting open.
std::string KeepPaintingElsewhere(const ExchangeOwners& owners, const std::string& why);

// Keeps a copy of a painting the user chose to drop, and tells where; the
// run's outcome is not touched.
void KeepCourtesyCopy(const ExchangeOwners& owners, const std::string& why);

// Takes the host's current paper texture; the next stroke is grained by it.
void GetPaper(HostApp& host, CanvasPlanes& planes);

// The host's backdrop for the canvas; none where it cannot be read or is not
// of the canvas's size: it is only shown, so nothing stops for it.
Backdrop BackdropFor(HostApp& host, const CanvasPlanes& planes);

// The host's planes must cover the canvas; a host whose image changed size
// between two calls would otherwise break the planes' invariant.
void RequireImageSize(const Plane& plane, const CanvasPlanes& planes);

}  // namespace tavik
