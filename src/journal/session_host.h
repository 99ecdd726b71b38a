#pragma once
// A host in front of another that can give a kept picture and paper in
// place of the host's own: a journal's replay starts from the picture its
// run started from, and each Get image takes in the picture that Get took.
// While a picture is held, a send goes to that copy and never reaches the
// host; once the host's own is given again, every call passes through.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"

namespace tavik {

class SessionHost : public HostApp {
 public:
  explicit SessionHost(std::unique_ptr<HostApp> host) : host_(std::move(host)) {}

  // The picture in FILE from now on; raises a RunError when it cannot be read.
  void GivePicture(const std::string& file);
  // The grey values of FILE as the paper from now on, or no paper for "none".
  void GivePaper(const std::string& file);
  // The grey values of FILE as the selection from now on, or no selection
  // for "none": the one a journal kept beside its picture.
  void GiveSelection(const std::string& file);
  // A selection was given and the host's own differs from it now.
  bool HostsSelectionDiffers();
  // The backdrop from now on (a journal's, kept beside its pictures).
  void GiveBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }
  // The host's own picture, paper, selection and backdrop again.
  void GiveHostsOwn();
  bool HoldsPicture() const { return held_.has_value(); }
  HostApp& Inner() { return *host_; }

  std::string Qrv_GetTempDir() override { return host_->Qrv_GetTempDir(); }
  int32_t Qrv_GetPaperWidth() override;
  int32_t qrv_GetPaperHeight() override;
  Plane Qrv_GetPaper() override;
  int32_t Qrv_BufferWidth() override;
  int32_t Qrv_BufferHeight() override;
  Plane Qrv_GetRBuffer() override;
  Plane Qrv_GetGBuffer() override;
  Plane Qrv_GetBBuffer() override;
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override {
    host_->Qrv_SendFormObject(form, mode);
  }
  void Qrv_SaveUndo() override;
  void Qrv_SetRbuffer(const Plane& plane) override;
  void Qrv_SetGbuffer(const Plane& plane) override;
  void Qrv_SetBbuffer(const Plane& plane) override;
  void qrv_Refresh() override;
  std::string Qrv_WallpaperFilename() override { return host_->Qrv_WallpaperFilename(); }

  std::string HostDisplayName() const override { return host_->HostDisplayName(); }
  void SetMessages(MessageSink& sink) override {
    HostApp::SetMessages(sink);
    host_->SetMessages(sink);
  }
  std::string PictureName() const override { return host_->PictureName(); }
  bool HasWindowOfItsOwn() const override { return host_->HasWindowOfItsOwn(); }
  std::string TakePaintingKeptElsewhere() override { return host_->TakePaintingKeptElsewhere(); }
  // A held picture has alpha when its file has; it has the selection given
  // with it, or none.
  bool HasAlpha() override;
  Plane Qrv_GetABuffer() override;
  void Qrv_SetAbuffer(const Plane& plane) override;
  Plane Selection() override;
  // The backdrop given, else a held picture has none.
  Backdrop TakeBackdrop() override;
  // A held picture is a kept copy: no one else's version can stand behind it.
  std::string ChangedByOthers() override { return held_ ? "" : host_->ChangedByOthers(); }
  void DecideOtherVersion(OtherVersion choice) override {
    if (!held_) host_->DecideOtherVersion(choice);
  }
  void TellInHostsWindow(const std::string& text) override { host_->TellInHostsWindow(text); }

 private:
  std::unique_ptr<HostApp> host_;
  std::optional<std::array<Plane, 4>> held_;  // red, green, blue, alpha or empty
  std::optional<Plane> paper_;
  std::optional<Plane> selection_;
  std::optional<Backdrop> backdrop_;
};

}  // namespace tavik
