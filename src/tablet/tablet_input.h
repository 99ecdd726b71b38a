#pragma once
// The canvas window's tablet: opening and closing the context
// "FirstContext", and the handlers that keep the pen state up to date from
// the component's events. Nothing here ever reports a failure: the only sign
// of one is TabletActive staying false.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "tablet/pen_state.h"
#include "tablet/tablet.h"
#include "tablet/tablet_platform.h"

namespace tavik {

extern const char* const kTabletContextName;  // "FirstContext"

// Makes a component whose events reach the canvas window; throws a RunError
// when none can be made.
using TabletMaker = std::function<std::unique_ptr<CTablet>()>;

// Makes the component into `Tablet`, opens the context over the tablet's
// whole area and sets TabletActive. A failing step skips the rest and
// leaves TabletActive false; a component already made stays in `Tablet`.
void OpenTablet(std::unique_ptr<CTablet>& Tablet, const TabletMaker& makeTablet, QWidget* window,
                PenState& pen);
// Adds the context, makes it current, switches the component on and enables
// the context. Stops silently at the first failing step.
void PrepareTabletContext(CTablet& Tablet, QWidget* window);
// Disables and removes the context and switches the component off. Stops
// silently at the first failing step; with no component that is the first.
void CloseTablet(CTablet* Tablet);

// Maps the packet onto the canvas window's client pixels and takes its
// pressure and altitude. A packet that cannot be mapped (an extent, the
// screen or the pressure maximum 0 or not finite) leaves the pen as it was.
void Tablet_PacketArrival(const TabletPacket& packet, PenState& pen, const CTablet& Tablet,
                          const TabletPlatform& platform);
// -1 brings the pen into proximity, 0 takes it away; other values change nothing.
void Tablet_ProximityChange(int16_t IsInContext, PenState& pen);

}  // namespace tavik
