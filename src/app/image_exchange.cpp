/*
 * Moves pictures between the host and the canvas planes. A Get reads every plane into locals and
 * checks sizes and the undo record before anything reaches the canvas. A send hands the working
 * planes to the host, asks about a version changed by others, and tells where the host kept the
 * painting instead. Where the host fails, the painting is written as a private PNG in the state
 * folder under the first free numbered name. The paper is taken only after its size is checked.
 */
#include "app/image_exchange.h"

#include <QDateTime>
#include <string>

#include "host/file/atomic_file.h"
#include "host/file/picture_file.h"
#include "host/image_planes.h"
#include "host/state_folder.h"
#include "widgets/busy_pointer.h"

#include "core/run_error.h"

namespace tavik {

void RequireImageSize(const Plane& plane, const CanvasPlanes& planes) {
  // Width and height must both match exactly; the message gives both sizes.
  if (plane.width != planes.ImageWidth || plane.height != planes.ImageHeight)
    throw RunError(errors::BadFile, "the host's image is " + std::to_string(plane.width) + " x " +
                                        std::to_string(plane.height) + " pixels, the canvas " +
                                        std::to_string(planes.ImageWidth) + " x " +
                                        std::to_string(planes.ImageHeight));
}

namespace {

// An empty plane passes, so a side with only some of its four planes set can still fit.
bool FitsImage(const std::array<Plane, 4>& side, const CanvasPlanes& planes) {
  for (const Plane& plane : side)
    if (!plane.Empty() && (plane.width != planes.ImageWidth || plane.height != planes.ImageHeight))
      return false;
  return true;
}

}  // namespace

Backdrop BackdropFor(HostApp& host, const CanvasPlanes& planes) {
  try {
    Backdrop backdrop = host.TakeBackdrop();
    // Both sides must fit: one plane of the wrong size drops the whole backdrop.
    if (FitsImage(backdrop.under, planes) && FitsImage(backdrop.over, planes)) return backdrop;
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): it is only shown
  }
  return {};  // none, or one that cannot be read or lies elsewhere: the canvas shows none
}

std::string OtherVersionQuestion(const std::string& what) {
  return what + ".\n\nKeep that version and save your painting beside it as a new file, "
                "overwrite it with your painting (that version is kept as a backup), or cancel?";
}

namespace {

// The user's word on a picture someone else changed; none asked, theirs
// is kept.
OtherVersion DecideAboutOtherVersion(const ExchangeOwners& owners) {
  HostApp& host = owners.host;
  const std::string what = host.ChangedByOthers();
  // With no change by others nothing is asked and the host is told no choice.
  if (what.empty()) return OtherVersion::Undecided;
  const OtherVersion choice = owners.askAboutOtherVersion
                                  ? owners.askAboutOtherVersion(OtherVersionQuestion(what))
                                  : OtherVersion::KeepTheirs;
  // The host is told the choice even when it is Cancel.
  host.DecideOtherVersion(choice);
  return choice;
}

void TellWhereThePaintingWent(const ExchangeOwners& owners, const std::string& elsewhere,
                              OtherVersion choice) {
  // Only KeepTheirs puts the painting aside by choice; with Overwrite, a path elsewhere means the
  // picture's own format could not be written, so the run is marked unsent.
  if (choice == OtherVersion::KeepTheirs) {
    owners.messages.Tell(
        "The other version of the picture is left as it was; your painting is saved "
        "beside it as " +
        elsewhere);
    return;
  }
  owners.paintingNotSent = true;
  owners.messages.Tell(
      "The painting could not be written in the picture's own format, so the picture is "
      "left as it was and the painting is kept in " +
      elsewhere);
}

}  // namespace

bool SendImage(const ExchangeOwners& owners) {
  const BusyPointer busy;
  HostApp& host = owners.host;
  const CanvasPlanes& p = owners.planes;
  // The host's undo state is saved before any plane is replaced.
  host.Qrv_SaveUndo();
  host.Qrv_SetRbuffer(p.RPlane);
  host.Qrv_SetGbuffer(p.GPlane);
  host.Qrv_SetBbuffer(p.BPlane);
  // Alpha is sent only for a canvas that has it.
  if (p.HasAlpha()) host.Qrv_SetAbuffer(p.APlane);
  // The question comes after the planes are handed over; on Cancel the refresh is skipped.
  const OtherVersion choice = DecideAboutOtherVersion(owners);
  if (choice == OtherVersion::Cancel) return false;
  host.qrv_Refresh();
  // A non-empty path means the host kept the painting somewhere other than the picture itself.
  const std::string elsewhere = host.TakePaintingKeptElsewhere();
  if (!elsewhere.empty()) TellWhereThePaintingWent(owners, elsewhere, choice);
  return true;
}

std::string SendImageKeepingRun(const ExchangeOwners& owners) {
  try {
    // The result is dropped: a cancel returns empty text, as a success does.
    SendImage(owners);
    return {};
  } catch (const std::exception& error) {
    return "The image could not be sent to " + owners.host.HostDisplayName() + " (" +
           AsRunError(error).Text() + "). Your painting is still here.";
  }
}

std::string GetImage(const ExchangeOwners& owners, CanvasDisplay& display) {
  const BusyPointer busy;
  HostApp& host = owners.host;
  CanvasPlanes& p = owners.planes;
  Plane r, g, b, a, selection;
  Backdrop backdrop;
  try {
    const int32_t w = host.Qrv_BufferWidth(), h = host.Qrv_BufferHeight();
    // Sizes are checked before any plane is read: an 800 x 600 host image on a 640 x 480 canvas is
    // refused, naming both sizes.
    if (w != p.ImageWidth || h != p.ImageHeight)
      return "The host's image is " + std::to_string(w) + " x " + std::to_string(h) +
             " pixels, but the canvas is " + std::to_string(p.ImageWidth) + " x " +
             std::to_string(p.ImageHeight) + ". The image was not taken.";
    // The planes come in before the undo record is made, so that a failure
    // leaves the history as it was.
    r = host.Qrv_GetRBuffer();
    g = host.Qrv_GetGBuffer();
    b = host.Qrv_GetBBuffer();
    // The canvas keeps the alpha it started with: a picture that lost its
    // alpha meanwhile comes in opaque, and one that gained it, without.
    if (p.HasAlpha()) a = host.HasAlpha() ? host.Qrv_GetABuffer() : Plane(w, h, 255);
    // The selection as the host has it now: strokes from here on keep to it.
    selection = host.Selection();
    backdrop = BackdropFor(host, p);
    // Alpha and selection are null where there is none; the loop skips them.
    const Plane* taken[] = {&r, &g, &b, p.HasAlpha() ? &a : nullptr,
                            selection.Empty() ? nullptr : &selection};
    for (const Plane* plane : taken)
      if (plane) RequireImageSize(*plane, p);
    // The record is pushed last inside the try, after every check, so a throw here also leaves the
    // planes and history unchanged.
    PushUndo(owners.undo, p, 0, 0, float(p.ImageWidth - 1), float(p.ImageHeight - 1));
  } catch (const std::exception& error) {
    return "The image could not be taken from " + host.HostDisplayName() + " (" +
           AsRunError(error).Text() + "). The canvas is as it was.";
  }
  // From here the taken planes replace the canvas's, the preview is copied from them and the whole
  // display is redrawn.
  p.RPlane = std::move(r);
  p.GPlane = std::move(g);
  p.BPlane = std::move(b);
  if (p.HasAlpha()) p.APlane = std::move(a);
  SetSelection(p, std::move(selection));
  p.backdrop = std::move(backdrop);
  CopyToPreview(p);
  display.DisplayBuffers();
  return {};
}

std::string RescueImage(const CanvasPlanes& p, const std::string& folder) {
  // The PNG is encoded once, and the same bytes are written for each name tried.
  const QByteArray bytes =
      EncodePicture(ImageFromPlanes(p.RPlane, p.GPlane, p.BPlane, p.WorkingAlpha()), "png");
  const std::string stem =
      folder + "/tavik-rescue-" +
      QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
  constexpr int kAttempts = 100;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    std::string path = stem;
    if (attempt > 1) path += "-" + std::to_string(attempt);
    path += ".png";
    AtomicFileWriter writer(path, PrivateFileMode());
    writer.Write(std::string_view(bytes.constData(), bytes.size()));
    // On false the next numbered name is tried.
    if (writer.CommitIfAbsent()) return path;
  }
  // When all 100 names are taken the rescue fails with a device I/O error.
  throw RunError(errors::DeviceIOError,
                 "Cannot keep the painting in " + folder + ": every name tried is taken");
}

namespace {

// The painting kept in the state folder: its path, or "" with why told.
std::string Rescue(const CanvasPlanes& planes, std::string& whyNot) {
  try {
    const std::string folder = StateFolder(&whyNot);
    // An empty folder means StateFolder has already put the reason in whyNot.
    if (folder.empty()) return "";
    return RescueImage(planes, folder);
  } catch (const std::exception& error) {
    whyNot = AsRunError(error).Text();
    return "";
  }
}

}  // namespace

std::string KeepPaintingElsewhere(const ExchangeOwners& owners, const std::string& why) {
  std::string whyNot;
  const std::string path = Rescue(owners.planes, whyNot);
  // Without a path nothing is told and the run is not marked; the failure text goes back to the
  // caller.
  if (path.empty())
    return why + ", and it could not be kept in Tavik's own folder either (" + whyNot + ")";
  owners.paintingNotSent = true;
  owners.messages.Tell(why + ". Your painting is kept in " + path);
  return "";
}

void KeepCourtesyCopy(const ExchangeOwners& owners, const std::string& why) {
  std::string whyNot;
  const std::string path = Rescue(owners.planes, whyNot);
  // Unlike KeepPaintingElsewhere, this never marks the run as unsent, whether or not the copy was
  // written.
  if (path.empty())
    owners.messages.Tell(why + "; no copy of the painting could be kept (" + whyNot + ").");
  else owners.messages.Tell(why + ". A copy of the painting is kept in " + path);
}

void GetPaper(HostApp& host, CanvasPlanes& planes) {
  const int32_t w = host.Qrv_GetPaperWidth(), h = host.qrv_GetPaperHeight();
  Plane paper = host.Qrv_GetPaper();
  // The paper plane may be larger than its declared size: a 256 x 256 plane for a declared 200 x
  // 200 paper is taken, but a 100 x 100 one is refused.
  if (w < 0 || h < 0 || paper.width < w || paper.height < h)
    throw RunError(errors::BadFile, "the host's paper is smaller than it says");
  // The fields change only after the check, so a refused paper leaves the previous one in place.
  planes.PaperWidth = w;
  planes.PaperHeight = h;
  planes.PaperTexture = std::move(paper);
}

}  // namespace tavik
