#pragma once
// One context of the tablet component: a named view of the tablet whose
// packets report coordinates from 0 up to its output extents.
#include <cstdint>
#include <string>

#include "tablet/tablet_device.h"

namespace tavik {

class TabletContext {
 public:
  TabletContext(std::string name, int32_t handle, TabletExtents input);

  const std::string& Name() const { return name_; }
  int32_t Handle() const { return handle_; }

  TabletExtents InputExtents() const { return input_; }
  // Takes effect at the next Apply. Negative extents raise a RunError.
  void SetOutputExtents(int32_t x, int32_t y);
  void Apply() { output_ = pendingOutput_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  // Turns the packet's X and Y from input units into output units; false
  // when they cannot be (an input extent of 0, or a result beyond 32 bits).
  bool ToOutputUnits(TabletPacket& packet) const;

 private:
  std::string name_;
  int32_t handle_;
  TabletExtents input_;
  TabletExtents output_;         // in force
  TabletExtents pendingOutput_;  // set, not yet applied
  bool enabled_ = false;
};

}  // namespace tavik
