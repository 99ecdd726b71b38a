/*
 * Picks which unsaved painting from an earlier run inside GIMP to offer, and recovers it onto its
 * own layer or into a new image. OfferGimpPainting reads the sessions folder, chooses with
 * GimpPaintingToOffer and asks the painter; RecoverGimpPainting then reads the journal, gives up
 * when nothing replays, picks a target and hands it to RecoverPainting. An image counts as the
 * same one only when its id exists and its name matches the recorded one.
 */
#include "main/gimp_recovery.h"

#include "app/error_report.h"
#include "host/file/picture_file.h"
#include "host/gimp/gimp_host.h"
#include "host/gimp/gimp_new_image.h"
#include "host/image_planes.h"
#include "journal/session_journal.h"
#include "main/journal_modes.h"

namespace tavik {

namespace {

// GIMP gives ids afresh in each of its sessions: the id and the name agree.
bool ImageStillOpen(GimpBackend& gimp, const SessionInfo& session) {
  return gimp.ImageExists(session.gimp.image) &&
         GimpImageName(gimp, session.gimp.image) == session.picture;
}

// The layer must exist and still belong to the recorded image; otherwise the painting goes to a
// new image.
bool LayerStillThere(GimpBackend& gimp, const SessionInfo& session) {
  return ImageStillOpen(gimp, session) && gimp.LayerExists(session.gimp.layer) &&
         gimp.ImageOf(session.gimp.layer) == session.gimp.image;
}

// A new image holding the picture the run started from.
RecoveryTarget NewImageTarget(GimpBackend& gimp, const SessionInfo& session,
                              const JournalRead& read, MessageSink& messages) {
  // The new image is built from the journal's start picture, and gets no fourth plane when that
  // picture has none.
  const std::array<Plane, 4> start = SplitChannels(ReadPicture(StartPictureOf(read)).image);
  const GimpShownImage shown = NewGimpImageOf(
      gimp, {&start[0], &start[1], &start[2], start[3].Empty() ? nullptr : &start[3]});
  messages.Tell(session.picture + " is no longer in GIMP; the painting goes to a new image.");
  // The journal then names the new image and layer, so a later recovery finds them.
  return {std::make_unique<GimpHost>(gimp, shown.layer, shown.display),
          GimpImageName(gimp, shown.image),
          {shown.image, shown.layer}};
}

}  // namespace

// An empty name becomes "untitled", so names stored and compared in ImageStillOpen are never
// empty.
std::string GimpImageName(GimpBackend& gimp, int32_t image) {
  const std::string name = gimp.ImageName(image);
  return name.empty() ? "untitled" : name;
}

// Two passes: first a session of this very image that is still open; only then a GIMP session
// whose image is gone. Sessions of other images that are still open are never offered. The result
// points into `sessions`.
const SessionInfo* GimpPaintingToOffer(GimpBackend& gimp, int32_t image,
                                       const std::vector<SessionInfo>& sessions) {
  for (const SessionInfo& session : sessions)
    if (session.gimp.image == image && ImageStillOpen(gimp, session)) return &session;
  for (const SessionInfo& session : sessions)
    if (session.gimp.InGimp() && !ImageStillOpen(gimp, session)) return &session;
  return nullptr;
}

std::optional<SessionInfo> OfferGimpPainting(GimpBackend& gimp, int32_t image) {
  // With no sessions folder nothing is offered.
  const std::string folder = SessionsFolder();
  if (folder.empty()) return std::nullopt;
  const std::vector<SessionInfo> sessions = PaintedSessions(folder);
  const SessionInfo* offered = GimpPaintingToOffer(gimp, image, sessions);
  if (!offered) return std::nullopt;
  return OfferUnsavedPainting(*offered);
}

int RecoverGimpPainting(GimpBackend& gimp, const SessionInfo& session, int32_t display,
                        MessageSink& messages) {
  const JournalRead read = ReadJournal(session.folder + "/" + kJournalFileName);
  // Nothing is made in GIMP for a painting that cannot come back.
  if (const std::string why = WhyNothingReplays(read); !why.empty()) {
    messages.Tell("The unsaved painting " + session.id + " of " + session.picture +
                  " cannot be recovered: " + why);
    // 2 when the journal held refused entries, 1 otherwise.
    return read.refused.empty() ? 1 : 2;
  }
  RecoveryTarget target;
  try {
    if (LayerStillThere(gimp, session))
      target = {std::make_unique<GimpHost>(gimp, session.gimp.layer, display), session.picture,
                session.gimp};
    else target = NewImageTarget(gimp, session, read, messages);
  } catch (const std::exception& error) {
    // A failure while making the target ends the run through EndRunWithError with the run's
    // messages.
    EndRunWithError(error, messages);
  }
  return RecoverPainting(session, read, std::move(target), "", messages);
}

}  // namespace tavik
