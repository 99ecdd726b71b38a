#pragma once
// The host's automation object: every call the program makes on the host
// paint program, by the names the host spells. A failing call raises a
// RunError; the calling step says what follows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/backdrop.h"
#include "core/message_sink.h"
#include "core/plane.h"

namespace tavik {

// The window object handed to the host, which shows it.
class FormObject {
 public:
  virtual ~FormObject() = default;
  virtual void ShowForm() = 0;
  // Keeps the shown window above the host's own window, named by its X11
  // window id (0: none); a window that cannot does nothing.
  virtual void KeepAboveHostWindow(uint64_t /*hostWindow*/) {}
};

// What a send does with a picture someone else changed since the host read
// or last wrote it.
enum class OtherVersion {
  Undecided,   // nothing is overwritten without the user's word: the send fails
  KeepTheirs,  // theirs stays as it is; the painting is saved beside it as a new file
  Overwrite,   // the painting replaces it; theirs is kept as a backup
  Cancel,      // nothing is written; the staged planes are dropped
};

class HostApp {
 public:
  virtual ~HostApp() = default;

  virtual std::string Qrv_GetTempDir() = 0;
  virtual int32_t Qrv_GetPaperWidth() = 0;
  virtual int32_t qrv_GetPaperHeight() = 0;
  virtual Plane Qrv_GetPaper() = 0;
  virtual int32_t Qrv_BufferWidth() = 0;
  virtual int32_t Qrv_BufferHeight() = 0;
  virtual Plane Qrv_GetRBuffer() = 0;
  virtual Plane Qrv_GetGBuffer() = 0;
  virtual Plane Qrv_GetBBuffer() = 0;
  virtual void Qrv_SendFormObject(FormObject& form, int16_t& mode) = 0;
  virtual void Qrv_SaveUndo() = 0;
  virtual void Qrv_SetRbuffer(const Plane& plane) = 0;
  virtual void Qrv_SetGbuffer(const Plane& plane) = 0;
  virtual void Qrv_SetBbuffer(const Plane& plane) = 0;
  virtual void qrv_Refresh() = 0;
  virtual std::string Qrv_WallpaperFilename() = 0;

  // A picture with alpha travels with a fourth plane: Qrv_GetABuffer gives
  // it, Qrv_SetAbuffer stages it for the next qrv_Refresh as the colour
  // planes are. Only called on a host whose picture HasAlpha; a picture
  // without alpha never sees them.
  virtual Plane Qrv_GetABuffer() { return Plane(); }
  virtual void Qrv_SetAbuffer(const Plane& /*plane*/) {}
  // Whether the host's picture has alpha. Not a call on the host: nothing
  // is logged; it raises only where the picture cannot be read.
  virtual bool HasAlpha() { return false; }
  // The host's selection over the picture as coverage factors (0 outside,
  // 255 inside, soft values between), or an empty plane when there is none
  // and all of it may be painted. Not a call on the host either.
  virtual Plane Selection() { return Plane(); }
  // What the host shows around the picture (the layers under and over it),
  // read afresh; empty where it shows the picture alone. Not a call on the
  // host either.
  virtual Backdrop TakeBackdrop() { return {}; }

  // How texts shown to the user name this host ("the picture file", "GIMP").
  // Not a call on the host: nothing is logged or can fail.
  virtual std::string HostDisplayName() const { return "the picture file"; }
  // The name of the picture painted on, for the caption: the file's name,
  // GIMP's image name. Not a call on the host either.
  virtual std::string PictureName() const { return "untitled"; }
  // Whether the host shows a window of its own beside the canvas (GIMP's
  // image window), which the canvas should leave in view.
  virtual bool HasWindowOfItsOwn() const { return false; }
  // The file the last send wrote in place of the host's own picture (one
  // the host cannot write in its format), told once; "" when the send went
  // where it belongs. Not a call on the host either.
  virtual std::string TakePaintingKeptElsewhere() { return ""; }
  // When the planes staged for the next qrv_Refresh would write over a
  // picture that changed since the host last read or wrote it (another
  // program, or another run, saved it), a sentence saying so; else "".
  // Not a call on the host either.
  virtual std::string ChangedByOthers() { return ""; }
  // What the next qrv_Refresh does with such a picture. Not a call on the
  // host either.
  virtual void DecideOtherVersion(OtherVersion /*choice*/) {}
  // The host's picture as a replay last saw it (red, green, blue, alpha or
  // empty: the kept copy it started from or took at its last Get): a host
  // that sends only what changed counts the changes from these. Not a call
  // on the host either.
  virtual void TakeAsSeen(const std::array<Plane, 4>& /*planes*/) {}
  // A line shown to the painter in the host program's own way (GIMP's
  // message), for a host with a window of its own; the run's sink says it
  // too. Not a call on the host either.
  virtual void TellInHostsWindow(const std::string& /*text*/) {}

  // The run hands the host its voice, for what the host tells the user;
  // until then, lines on standard error.
  virtual void SetMessages(MessageSink& sink) { messages_ = &sink; }

 protected:
  MessageSink& Messages() const { return *messages_; }

 private:
  MessageSink* messages_ = &StandardErrorLines();
};

// Makes the host a run talks to.
using HostFactory = std::function<std::unique_ptr<HostApp>()>;

}  // namespace tavik
