#pragma once
// Inside GIMP, a painting a run left unsaved (the plug-in killed, GIMP
// gone) is offered on the next interactive run of the plug-in: the newest
// of the image painted on now, else the newest whose image is gone from
// GIMP. Recovering replays its journal onto the picture it started from;
// the painter goes on and sends it to its layer as usual, or to a new image
// holding the start's picture when its image or layer is gone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "host/gimp/gimp_backend.h"
#include "journal/session_folders.h"

namespace tavik {

// GIMP's name for the image, or "untitled" for one without a name.
std::string GimpImageName(GimpBackend& gimp, int32_t image);

// The session to offer on a run on `image`, among `sessions` (newest
// first), or null. Sessions of other images still open are left for runs
// on those.
const SessionInfo* GimpPaintingToOffer(GimpBackend& gimp, int32_t image,
                                       const std::vector<SessionInfo>& sessions);

// Looks for one and asks the painter; the session to recover, or none.
std::optional<SessionInfo> OfferGimpPainting(GimpBackend& gimp, int32_t image);

// The recovered run, above the display's window (0: none); its status.
int RecoverGimpPainting(GimpBackend& gimp, const SessionInfo& session, int32_t display,
                        MessageSink& messages);

}  // namespace tavik
