#pragma once
// A host that passes every call through to another one, writing one line
// per call to a log: the method's name as the host spells it, or the name
// followed by " failed" when the call raised. It can also be told to make
// a method fail from its n-th call on, to play a host that goes away.
//
// A call that makes host calls of its own before it returns (the canvas
// load inside Qrv_SendFormObject) is logged when the first of them begins,
// so the log keeps the order in which calls began; should it then fail,
// a "NAME failed" line follows later.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"

namespace tavik {

class HostRecorder : public HostApp {
 public:
  static constexpr int kMethodCount = 18;
  static const std::array<const char*, kMethodCount>& MethodNames();
  static bool IsMethodName(const std::string& name);

  explicit HostRecorder(HostApp& host, std::ostream* log = nullptr);
  void SetLog(std::ostream* log) { log_ = log; }

  // From its n-th call on (counting from 1), method raises
  // RunError(errors::HostCallFailed) without reaching the host. Throws
  // std::invalid_argument for an unknown method or n < 1.
  void FailFrom(const std::string& method, int n = 1);

  std::string Qrv_GetTempDir() override;
  int32_t Qrv_GetPaperWidth() override;
  int32_t qrv_GetPaperHeight() override;
  Plane Qrv_GetPaper() override;
  int32_t Qrv_BufferWidth() override;
  int32_t Qrv_BufferHeight() override;
  Plane Qrv_GetRBuffer() override;
  Plane Qrv_GetGBuffer() override;
  Plane Qrv_GetBBuffer() override;
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override;
  void Qrv_SaveUndo() override;
  void Qrv_SetRbuffer(const Plane& plane) override;
  void Qrv_SetGbuffer(const Plane& plane) override;
  void Qrv_SetBbuffer(const Plane& plane) override;
  void qrv_Refresh() override;
  std::string Qrv_WallpaperFilename() override;
  Plane Qrv_GetABuffer() override;
  void Qrv_SetAbuffer(const Plane& plane) override;
  bool HasAlpha() override { return host_.HasAlpha(); }
  Plane Selection() override { return host_.Selection(); }
  Backdrop TakeBackdrop() override { return host_.TakeBackdrop(); }
  std::string HostDisplayName() const override { return host_.HostDisplayName(); }
  std::string PictureName() const override { return host_.PictureName(); }
  bool HasWindowOfItsOwn() const override { return host_.HasWindowOfItsOwn(); }
  std::string TakePaintingKeptElsewhere() override { return host_.TakePaintingKeptElsewhere(); }
  std::string ChangedByOthers() override { return host_.ChangedByOthers(); }
  void DecideOtherVersion(OtherVersion choice) override { host_.DecideOtherVersion(choice); }
  void TellInHostsWindow(const std::string& text) override { host_.TellInHostsWindow(text); }
  void SetMessages(MessageSink& sink) override {
    HostApp::SetMessages(sink);
    host_.SetMessages(sink);
  }

 private:
  struct OpenCall {
    int method;
    bool logged;
  };

  // method: an index into MethodNames().
  template <class Call>
  decltype(auto) Record(int method, Call&& call);
  void begin(int method);
  void end(bool succeeded);
  void WriteLine(int method, bool failed);

  HostApp& host_;
  std::ostream* log_;
  std::array<int, kMethodCount> calls_{};
  std::array<int, kMethodCount> failFrom_{};  // 0: never
  std::vector<OpenCall> open_;
};

}  // namespace tavik
