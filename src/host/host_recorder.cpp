/*
 * Wraps a HostApp so that each host-interface call goes through Record. The sequence for a call
 * is: begin counts it, may raise the failure set by FailFrom, and pushes it on open_; the real
 * call then runs; end pops it and writes its log line. open_ is a stack of calls still running,
 * which lets an outer call be logged when its first inner call begins. The enum below and
 * MethodNames() must list the methods in the same order, because each wrapper's enumerator indexes
 * the names, calls_ and failFrom_ alike.
 */
#include "host/host_recorder.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "core/run_error.h"

namespace tavik {

namespace {

// Indexes into MethodNames(), in the order of the host interface.
enum Method : int {
  GetTempDir,
  GetPaperWidth,
  GetPaperHeight,
  GetPaper,
  BufferWidth,
  BufferHeight,
  GetRBuffer,
  GetGBuffer,
  GetBBuffer,
  SendFormObject,
  SaveUndo,
  SetRbuffer,
  SetGbuffer,
  SetBbuffer,
  Refresh,
  WallpaperFilename,
  GetABuffer,
  SetAbuffer
};

}  // namespace

const std::array<const char*, HostRecorder::kMethodCount>& HostRecorder::MethodNames() {
  static const std::array<const char*, kMethodCount> names = {
      "Qrv_GetTempDir",  "Qrv_GetPaperWidth",  "qrv_GetPaperHeight", "Qrv_GetPaper",
      "Qrv_BufferWidth", "Qrv_BufferHeight",   "Qrv_GetRBuffer",     "Qrv_GetGBuffer",
      "Qrv_GetBBuffer",  "Qrv_SendFormObject", "Qrv_SaveUndo",       "Qrv_SetRbuffer",
      "Qrv_SetGbuffer",  "Qrv_SetBbuffer",     "qrv_Refresh",        "Qrv_WallpaperFilename",
      "Qrv_GetABuffer",  "Qrv_SetAbuffer"};
  return names;
}

namespace {

// Position of name in MethodNames(), or -1. The match is exact, case included, so
// "Qrv_GetPaperHeight" is not found but "qrv_GetPaperHeight" is.
int IndexOfName(const std::string& name) {
  const auto& names = HostRecorder::MethodNames();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

bool HostRecorder::IsMethodName(const std::string& name) { return IndexOfName(name) >= 0; }

HostRecorder::HostRecorder(HostApp& host, std::ostream* log) : host_(host), log_(log) {}

void HostRecorder::FailFrom(const std::string& method, int n) {
  const int index = IndexOfName(method);
  if (index < 0) throw std::invalid_argument("not a host method: " + method);
  if (n < 1) throw std::invalid_argument("a call count starts at 1, not " + std::to_string(n));
  // Calls already made still count. After two SaveUndo calls, FailFrom("Qrv_SaveUndo", 3) makes
  // the very next one fail.
  failFrom_[index] = n;
}

void HostRecorder::WriteLine(int method, bool failed) {
  if (!log_) return;
  *log_ << MethodNames()[method] << (failed ? " failed" : "") << '\n' << std::flush;
}

void HostRecorder::begin(int method) {
  // Before an inner call starts, the open outer call gets its line first, so a Qrv_SendFormObject
  // that reads planes logs "Qrv_SendFormObject" and then "Qrv_GetRBuffer". The logged flag keeps
  // end from writing it twice.
  if (!open_.empty() && !open_.back().logged) {
    WriteLine(open_.back().method, false);
    open_.back().logged = true;
  }
  // The count grows even for calls that then fail, so the message gives the attempt's number.
  const int count = ++calls_[method];
  if (failFrom_[method] > 0 && count >= failFrom_[method]) {
    WriteLine(method, true);
    throw RunError(errors::HostCallFailed, std::string("The host's ") + MethodNames()[method] +
                                               " failed (call " + std::to_string(count) + ")");
  }
  // A forced failure is never pushed, and Record calls begin outside its try, so end never runs
  // for it; its only line is the " failed" one written above.
  open_.push_back({method, false});
}

void HostRecorder::end(bool succeeded) {
  const OpenCall call = open_.back();
  open_.pop_back();
  // A call already logged as the opener of an inner call writes again only when it fails. Any
  // other call writes its single line here.
  if (!succeeded || !call.logged) WriteLine(call.method, !succeeded);
}

template <class Call>
decltype(auto) HostRecorder::Record(int method, Call&& call) {
  begin(method);
  try {
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      end(true);
    } else {
      // The result is held until end has logged, then returned by value.
      auto result = call();
      end(true);
      return result;
    }
  } catch (...) {
    end(false);
    throw;
  }
}

std::string HostRecorder::Qrv_GetTempDir() {
  return Record(GetTempDir, [&] { return host_.Qrv_GetTempDir(); });
}
int32_t HostRecorder::Qrv_GetPaperWidth() {
  return Record(GetPaperWidth, [&] { return host_.Qrv_GetPaperWidth(); });
}
int32_t HostRecorder::qrv_GetPaperHeight() {
  return Record(GetPaperHeight, [&] { return host_.qrv_GetPaperHeight(); });
}
Plane HostRecorder::Qrv_GetPaper() {
  return Record(GetPaper, [&] { return host_.Qrv_GetPaper(); });
}
int32_t HostRecorder::Qrv_BufferWidth() {
  return Record(BufferWidth, [&] { return host_.Qrv_BufferWidth(); });
}
int32_t HostRecorder::Qrv_BufferHeight() {
  return Record(BufferHeight, [&] { return host_.Qrv_BufferHeight(); });
}
Plane HostRecorder::Qrv_GetRBuffer() {
  return Record(GetRBuffer, [&] { return host_.Qrv_GetRBuffer(); });
}
Plane HostRecorder::Qrv_GetGBuffer() {
  return Record(GetGBuffer, [&] { return host_.Qrv_GetGBuffer(); });
}
Plane HostRecorder::Qrv_GetBBuffer() {
  return Record(GetBBuffer, [&] { return host_.Qrv_GetBBuffer(); });
}
void HostRecorder::Qrv_SendFormObject(FormObject& form, int16_t& mode) {
  Record(SendFormObject, [&] { host_.Qrv_SendFormObject(form, mode); });
}
void HostRecorder::Qrv_SaveUndo() {
  Record(SaveUndo, [&] { host_.Qrv_SaveUndo(); });
}
void HostRecorder::Qrv_SetRbuffer(const Plane& plane) {
  Record(SetRbuffer, [&] { host_.Qrv_SetRbuffer(plane); });
}
void HostRecorder::Qrv_SetGbuffer(const Plane& plane) {
  Record(SetGbuffer, [&] { host_.Qrv_SetGbuffer(plane); });
}
void HostRecorder::Qrv_SetBbuffer(const Plane& plane) {
  Record(SetBbuffer, [&] { host_.Qrv_SetBbuffer(plane); });
}
void HostRecorder::qrv_Refresh() {
  Record(Refresh, [&] { host_.qrv_Refresh(); });
}
std::string HostRecorder::Qrv_WallpaperFilename() {
  return Record(WallpaperFilename, [&] { return host_.Qrv_WallpaperFilename(); });
}

Plane HostRecorder::Qrv_GetABuffer() {
  return Record(GetABuffer, [&] { return host_.Qrv_GetABuffer(); });
}
void HostRecorder::Qrv_SetAbuffer(const Plane& plane) {
  Record(SetAbuffer, [&] { host_.Qrv_SetAbuffer(plane); });
}

}  // namespace tavik
