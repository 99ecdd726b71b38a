#pragma once
// The pen hardware under the tablet component. A device measures the pen in
// its own units over its whole area (the input extents) and reports what the
// pen does to one listener; the component scales and routes it.
#include <cstdint>
#include <functional>

class QWidget;

namespace tavik {

struct TabletExtents {
  int32_t x = 0, y = 0;
};

// One packet as the tablet reports it. A device fills X and Y in its input
// units; the component turns them into the context's units and stamps the
// context handle and the serial number.
struct TabletPacket {
  int32_t ContextHandle = 0;
  int32_t Cursor = 0;  // 0 the pen tip, 1 the eraser end
  int32_t X = 0, Y = 0, Z = 0;
  int32_t Buttons = 0;
  int32_t NormalPressure = 0, TangentPressure = 0;
  int32_t Azimuth = 0;
  int32_t Altitude = 0;  // tenths of a degree above the surface; negative for the eraser end
  int32_t Twist = 0, Pitch = 0, Roll = 0, Yaw = 0;
  int32_t PacketSerial = 0;
  int32_t PacketTime = 0;  // milliseconds
};

class TabletDevice {
 public:
  struct Listener {
    std::function<void(const TabletPacket&)> packet;
    // isInContext: -1 the pen came near, 0 it went away; a device may say other things.
    std::function<void(int16_t isInContext, int16_t isPhysical)> proximity;
  };

  virtual ~TabletDevice() = default;
  virtual TabletExtents InputExtents() const = 0;
  // The largest NormalPressure the device reports.
  virtual float NormalPressureMaximum() const = 0;
  // From now on reports the pen over `window` to `listener`; a null window
  // ends the reports.
  virtual void Watch(QWidget* window, Listener listener) = 0;
};

}  // namespace tavik
