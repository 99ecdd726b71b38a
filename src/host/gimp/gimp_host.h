#pragma once
// The GIMP host: answers every host call from the layer GIMP passed the
// plug-in, asked afresh at each call by its drawable id.
//
// The planes are the layer's colours as 8-bit non-linear values, at any
// precision of the layer's, and its alpha for a layer with alpha. A send
// writes only the pixels the painting changed since the planes were last
// taken or sent, converted to the layer's precision, as one GIMP undo step,
// into the layer as GIMP holds it then: every other pixel keeps its exact
// value, a pixel the painter changed in GIMP meanwhile too (where both
// changed one, the painting's wins). The painting keeps to the image's
// selection already (the canvas clips strokes to it), so the write applies
// it no second time. A send costs in proportion to what changed: each plane
// is compared with the one last taken or sent, and only the rectangle that
// differs is kept, read from the layer and written. A layer deleted meanwhile gets the painting as
// a new image, so nothing is lost.
#include <array>
#include <optional>

#include "host/gimp/gimp_backend.h"
#include "host/host.h"

namespace tavik {

class GimpLayerWrite;

class GimpHost : public HostApp {
 public:
  // display: GIMP's display the canvas window stays above, or 0. A send
  // is shown on GIMP's displays when showSends; a non-interactive run
  // leaves that to its caller, as GIMP's own plug-ins do. The backend
  // outlives the host.
  GimpHost(GimpBackend& gimp, int32_t drawable, int32_t display, bool showSends = true);

  // The drawable painted on now: another one after a send to a new image.
  int32_t Drawable() const { return drawable_; }
  // GIMP's own fill of rect of the layer (layer coordinates) with a colour,
  // as the painter's edit in GIMP would be; the run is not told of it, and
  // the painter's selection stays.
  void FillAsThePainterWould(const QRect& rect, const std::array<uint8_t, 3>& colour);

  std::string Qrv_GetTempDir() override;
  int32_t Qrv_GetPaperWidth() override { return Paper().width; }
  int32_t qrv_GetPaperHeight() override { return Paper().height; }
  Plane Qrv_GetPaper() override { return Paper(); }
  int32_t Qrv_BufferWidth() override { return LayerSize().width(); }
  int32_t Qrv_BufferHeight() override { return LayerSize().height(); }
  Plane Qrv_GetRBuffer() override;
  Plane Qrv_GetGBuffer() override { return TakeChannel(1); }
  Plane Qrv_GetBBuffer() override { return TakeChannel(2); }
  Plane Qrv_GetABuffer() override { return TakeChannel(kAlpha); }
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override;
  // The undo step is the one qrv_Refresh makes: nothing to keep before it.
  void Qrv_SaveUndo() override {}
  void Qrv_SetRbuffer(const Plane& plane) override { Stage(0, plane); }
  void Qrv_SetGbuffer(const Plane& plane) override { Stage(1, plane); }
  void Qrv_SetBbuffer(const Plane& plane) override { Stage(2, plane); }
  void Qrv_SetAbuffer(const Plane& plane) override { Stage(kAlpha, plane); }
  void qrv_Refresh() override;
  std::string Qrv_WallpaperFilename() override { return ""; }
  bool HasAlpha() override;
  Plane Selection() override;
  Backdrop TakeBackdrop() override;
  std::string HostDisplayName() const override { return "GIMP"; }
  std::string PictureName() const override;
  bool HasWindowOfItsOwn() const override { return true; }
  // A recovered painting sends what differs from the kept copy the replay
  // ended on, not the whole canvas: GIMP's edits since then stay.
  void TakeAsSeen(const std::array<Plane, 4>& planes) override;
  void TellInHostsWindow(const std::string& text) override { gimp_.Message(text); }

 private:
  static constexpr size_t kAlpha = 3;

  // A plane staged for the next send: the rectangle where it differs from
  // the plane last seen, and its pixels there.
  struct StagedPlane {
    bool staged = false;
    QSize size;    // the whole plane's
    QRect area;    // empty when nothing differs
    Plane pixels;  // over area
  };
  using Staged = std::array<StagedPlane, 4>;

  Plane Paper();
  QSize LayerSize();
  Plane TakeChannel(size_t channel);
  void Stage(size_t channel, const Plane& plane);
  // The channel's plane as the send has it, over rect of the layer.
  Plane SentOver(const Staged& staged, size_t channel, const QRect& rect) const;
  // The pixels a send paints: marked in mask, its top left at at (layer
  // coordinates).
  struct PaintedPixels {
    Plane mask;
    QPoint at;
  };
  void SendToLayer(const Staged& staged);
  // Whether anything was written.
  bool WriteToLayer(const Staged& staged);
  Plane PaintedMask(const Staged& staged, const QRect& rect) const;
  bool WriteBox(GimpLayerWrite& write, const Staged& staged, const PaintedPixels& painted,
                const QRect& box);
  void SendToNewImage(const Staged& staged);
  void KeepAsSeen(const Staged& staged);

  GimpBackend& gimp_;
  int32_t drawable_;
  int32_t display_;
  bool showSends_;
  QSize lastSize_;              // the layer's size when last seen
  std::optional<Plane> grain_;  // the built-in paper, made when GIMP has no pattern
  Staged staged_;
  // Green, blue and alpha of the layer read for the red plane, handed out
  // by the calls that follow it.
  std::array<std::optional<Plane>, 4> fetched_;
  // The planes last taken from or sent to the layer.
  std::array<Plane, 4> lastSeen_;
};

}  // namespace tavik
