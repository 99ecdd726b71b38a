#pragma once
// A tablet device that reports what it is told: session scripts and tests
// move the pen by hand. Packets are in the device's input units.
#include "tablet/tablet_device.h"

namespace tavik {

class ScriptedTabletDevice : public TabletDevice {
 public:
  ScriptedTabletDevice(TabletExtents extents, float pressureMaximum)
      : extents_(extents), pressureMaximum_(pressureMaximum) {}

  TabletExtents InputExtents() const override { return extents_; }
  float NormalPressureMaximum() const override { return pressureMaximum_; }
  void Watch(QWidget* window, Listener listener) override {
    listener_ = window ? std::move(listener) : Listener{};
  }

  // Reaches the component only while it watches a window.
  void SendPacket(const TabletPacket& packet) const {
    if (listener_.packet) listener_.packet(packet);
  }
  void SendProximity(int16_t isInContext) const {
    if (listener_.proximity) listener_.proximity(isInContext, isInContext);
  }

 private:
  TabletExtents extents_;
  float pressureMaximum_;
  Listener listener_;
};

}  // namespace tavik
