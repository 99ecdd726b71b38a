#pragma once
// The tablet as Qt reports it. Qt gives the pen in screen pixels with a
// fraction; this device measures it in units of its own over the primary
// screen, y growing upwards as tablets count.
//
// It only observes: a tablet event is never accepted here, so Qt still turns
// it into the pointer events that drive the stroke, and a pen stroke paints
// once. Pen reports are taken from the window's tablet-tracking children
// (Qt delivers hover moves only there); proximity comes to the application
// object.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "tablet/tablet_device.h"

class QTabletEvent;

namespace tavik {

class QtTabletDevice : public QObject, public TabletDevice {
  Q_OBJECT
 public:
  static constexpr int32_t kExtent = 100000;       // units over the screen, each axis
  static constexpr float kPressureMaximum = 8191;  // as fine as common pens report

  // Whether Qt lists a pen, airbrush or puck. Qt knows no more of a tablet
  // before its first event, so this decides whether there is one.
  static bool PenListed();

  ~QtTabletDevice() override;
  TabletExtents InputExtents() const override { return {kExtent, kExtent}; }
  float NormalPressureMaximum() const override { return kPressureMaximum; }
  void Watch(QWidget* window, Listener listener) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsWatchedArea(const QObject* receiver) const;

  QPointer<QWidget> window_;
  Listener listener_;
};

// The packet of a Qt tablet event, in device units; nothing when the event
// carries a value that is not finite, lies beyond what 32 bits hold, or there
// is no screen to measure it on.
std::optional<TabletPacket> PacketOfTabletEvent(const QTabletEvent& event);

// Tenths of a degree between the pen and the surface (900 upright) from Qt's
// tilts in degrees; negative for the eraser end.
int32_t AltitudeOfTilt(double xTilt, double yTilt, bool eraser);

}  // namespace tavik
