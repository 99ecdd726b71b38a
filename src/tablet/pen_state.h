#pragma once
#include <cstdint>

namespace tavik {

// The tablet pen as the last packet left it. The pointer handlers take the
// pen's position while it is in proximity, and every stroke point its
// pressure.
struct PenState {
  bool TabletActive = false;
  bool PenInProximity = false;
  float PenX = 0, PenY = 0;  // client pixels, with a fraction
  float PenPressure = 1;     // 1 at the device's maximum
  float PenAltitude = 0;     // negative for the eraser end: paints white
  int32_t TabletExtentX = 0, TabletExtentY = 0;
};

}  // namespace tavik
