/*
 * SessionHost answers each overridden call from a kept copy when one was given (held_ for the
 * picture's planes, and paper_, selection_ and backdrop_ beside it) and otherwise forwards it to
 * host_. GivePicture splits a file's image into four planes, and while they are held, every Set
 * writes into that copy and undo saves and refreshes are dropped. GiveHostsOwn hands the held
 * planes to the host through TakeAsSeen and clears all four kept values, so from then on each of
 * these calls goes to host_.
 */
#include "journal/session_host.h"

#include "core/run_error.h"
#include "host/file/picture_file.h"
#include "host/image_planes.h"

namespace tavik {

void SessionHost::GivePicture(const std::string& file) {
  held_ = SplitChannels(ReadPicture(file).image);
}

void SessionHost::GivePaper(const std::string& file) {
  // "none" keeps an empty Plane rather than no value, so the paper calls answer with that empty
  // plane and never ask the host.
  paper_ = file == "none" ? Plane() : GreyPlane(ReadPicture(file).image);
}

void SessionHost::GiveSelection(const std::string& file) {
  selection_ = file == "none" ? Plane() : GreyPlane(ReadPicture(file).image);
}

bool SessionHost::HostsSelectionDiffers() {
  if (!selection_) return false;
  const Plane own = host_->Selection();
  // When either selection is empty, they differ only if exactly one of them is empty; otherwise
  // size and bytes are compared.
  if (own.Empty() || selection_->Empty()) return own.Empty() != selection_->Empty();
  return own.width != selection_->width || own.height != selection_->height ||
         own.bytes != selection_->bytes;
}

void SessionHost::GiveHostsOwn() {
  // The held planes go to the host before they are dropped, so what was painted on the copy
  // becomes the host's picture.
  if (held_) host_->TakeAsSeen(*held_);
  held_.reset();
  paper_.reset();
  selection_.reset();
  backdrop_.reset();
}

Plane SessionHost::Selection() {
  if (selection_) return *selection_;
  // A held picture with no given selection has none, never the host's.
  return held_ ? Plane() : host_->Selection();
}

Backdrop SessionHost::TakeBackdrop() {
  if (backdrop_) return *backdrop_;
  return held_ ? Backdrop() : host_->TakeBackdrop();
}

int32_t SessionHost::Qrv_GetPaperWidth() {
  return paper_ ? paper_->width : host_->Qrv_GetPaperWidth();
}
int32_t SessionHost::qrv_GetPaperHeight() {
  return paper_ ? paper_->height : host_->qrv_GetPaperHeight();
}
Plane SessionHost::Qrv_GetPaper() { return paper_ ? *paper_ : host_->Qrv_GetPaper(); }

int32_t SessionHost::Qrv_BufferWidth() {
  // The red plane's size stands for the picture's size; Keep makes every plane stored later match
  // it.
  return held_ ? (*held_)[0].width : host_->Qrv_BufferWidth();
}
int32_t SessionHost::Qrv_BufferHeight() {
  return held_ ? (*held_)[0].height : host_->Qrv_BufferHeight();
}
Plane SessionHost::Qrv_GetRBuffer() { return held_ ? (*held_)[0] : host_->Qrv_GetRBuffer(); }
Plane SessionHost::Qrv_GetGBuffer() { return held_ ? (*held_)[1] : host_->Qrv_GetGBuffer(); }
Plane SessionHost::Qrv_GetBBuffer() { return held_ ? (*held_)[2] : host_->Qrv_GetBBuffer(); }

void SessionHost::Qrv_SaveUndo() {
  if (!held_) host_->Qrv_SaveUndo();
}

namespace {

// Rejects a plane whose size differs from the red plane's, leaving the held planes unchanged: with
// an 800 x 600 picture held, an 800 x 601 plane raises a RunError.
void Keep(std::array<Plane, 4>& held, size_t index, const Plane& plane) {
  if (plane.width != held[0].width || plane.height != held[0].height)
    throw RunError(errors::InvalidCall, "A plane of another size than the picture");
  held[index] = plane;
}

}  // namespace

void SessionHost::Qrv_SetRbuffer(const Plane& plane) {
  held_ ? Keep(*held_, 0, plane) : host_->Qrv_SetRbuffer(plane);
}
void SessionHost::Qrv_SetGbuffer(const Plane& plane) {
  held_ ? Keep(*held_, 1, plane) : host_->Qrv_SetGbuffer(plane);
}
void SessionHost::Qrv_SetBbuffer(const Plane& plane) {
  held_ ? Keep(*held_, 2, plane) : host_->Qrv_SetBbuffer(plane);
}
bool SessionHost::HasAlpha() { return held_ ? !(*held_)[3].Empty() : host_->HasAlpha(); }
Plane SessionHost::Qrv_GetABuffer() { return held_ ? (*held_)[3] : host_->Qrv_GetABuffer(); }
void SessionHost::Qrv_SetAbuffer(const Plane& plane) {
  held_ ? Keep(*held_, 3, plane) : host_->Qrv_SetAbuffer(plane);
}
void SessionHost::qrv_Refresh() {
  if (!held_) host_->qrv_Refresh();
}

}  // namespace tavik
