// The canvas window's tablet: the component lives in the member Tablet, and
// its events reach the handlers Tablet_PacketArrival and
// Tablet_ProximityChange.
#include "window/form1.h"

namespace tavik {

std::unique_ptr<CTablet> Form1::MakeTablet() {
  auto tablet = std::make_unique<CTablet>(tabletPlatform.device());
  connect(tablet.get(), &CTablet::PacketArrival, this, &Form1::Tablet_PacketArrival);
  connect(tablet.get(), &CTablet::ProximityChange, this, &Form1::Tablet_ProximityChange);
  return tablet;
}

void Form1::OpenTablet() {
  tavik::OpenTablet(
      Tablet, [this] { return MakeTablet(); }, this, run_.pen);
}

void Form1::CloseTablet() { tavik::CloseTablet(Tablet.get()); }

void Form1::Tablet_PacketArrival(const TabletPacket& packet) {
  tavik::Tablet_PacketArrival(packet, run_.pen, *Tablet, tabletPlatform);
}

void Form1::Tablet_ProximityChange(int16_t IsInContext, int16_t /*IsPhysical*/,
                                   int32_t /*ContextHandle*/, const std::string& /*ContextName*/) {
  tavik::Tablet_ProximityChange(IsInContext, run_.pen);
}

}  // namespace tavik
