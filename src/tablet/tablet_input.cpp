/*
 * Opens and closes the single context the canvas uses and turns the component's events into
 * PenState. OpenTablet makes the component, lets PrepareTabletContext add, select and enable the
 * context, then sets its output extents equal to its input extents and records them in the pen
 * state, which Tablet_PacketArrival divides by. CloseTablet undoes the preparation in reverse
 * order.
 */
#include "tablet/tablet_input.h"

#include <algorithm>
#include <cmath>

#include "core/run_error.h"

namespace tavik {

const char* const kTabletContextName = "FirstContext";

void OpenTablet(std::unique_ptr<CTablet>& Tablet, const TabletMaker& makeTablet, QWidget* window,
                PenState& pen) {
  try {
    Tablet = makeTablet();
    // A null window raises here, so the remaining steps are skipped and TabletActive becomes
    // false.
    Tablet->SetWindow(window);
    PrepareTabletContext(*Tablet, window);
    // PrepareTabletContext swallows its own errors; if no context got selected, this call raises
    // and ends the opening.
    std::shared_ptr<TabletContext> context = Tablet->CurrentContext();
    // The packets run over the tablet's whole area, in its own units.
    const TabletExtents input = context->InputExtents();
    // Equal extents make ToOutputUnits return the device's own coordinates unchanged.
    context->SetOutputExtents(input.x, input.y);
    context->Apply();
    context->SetEnabled(true);
    const TabletExtents extents = context->InputExtents();
    pen.TabletExtentX = extents.x;
    pen.TabletExtentY = extents.y;
    context.reset();
    pen.TabletActive = true;
  } catch (const RunError&) {
    pen.TabletActive = false;
  }
}

void PrepareTabletContext(CTablet& Tablet, QWidget* window) {
  try {
    Tablet.AddContext(kTabletContextName);
    Tablet.SelectContext(kTabletContextName);
    Tablet.SetWindow(window);
    Tablet.SwitchOn(true);
    // Enabling makes this the delivering context, the last added enabled one.
    Tablet.CurrentContext()->SetEnabled(true);
  } catch (const RunError&) {
  }
}

void CloseTablet(CTablet* Tablet) {
  if (!Tablet) return;
  try {
    // Raises when no context is current, which skips the removal and the switching off.
    Tablet->CurrentContext()->SetEnabled(false);
    Tablet->RemoveContext(kTabletContextName);
    Tablet->SwitchOn(false);
  } catch (const RunError&) {
  }
}

namespace {

// A value held as a 32-bit float before it is used again.
double AsSingle(double value) { return static_cast<float>(value); }

}  // namespace

// The tablet covers the whole primary screen, its y growing upwards; the
// client origin is asked on every packet, so a moved window is followed.
void Tablet_PacketArrival(const TabletPacket& packet, PenState& pen, const CTablet& Tablet,
                          const TabletPlatform& platform) {
  const ScreenTwips screen = platform.primaryScreen();
  const double width = double(screen.Width) / screen.TwipsPerPixelX;
  const double height = double(screen.Height) / screen.TwipsPerPixelY;
  const double maximum = Tablet.NormalPressureMaximum(0);
  const double extentX = pen.TabletExtentX, extentY = pen.TabletExtentY;
  if (!(extentX > 0 && extentY > 0 && maximum > 0 && std::isfinite(maximum) &&
        std::isfinite(width) && std::isfinite(height)))
    return;

  // Example: X 5000 of extent 10000 on a screen 1920 pixels wide gives 960; X of 0 or below maps
  // to 0.
  const double sx = packet.X > 0 ? AsSingle(packet.X / extentX * width) : 0;
  const double ty = packet.Y > 0 ? AsSingle(packet.Y / extentY * height) : 0;
  // The tablet's y grows upwards and the screen's downwards, so Y 0 lands at the bottom edge.
  const double sy = AsSingle(height - ty);
  const QPoint origin = platform.clientOrigin();
  const float penX = static_cast<float>(sx - origin.x() - 0.5);
  const float penY = static_cast<float>(sy - origin.y() - 0.5);
  if (!std::isfinite(penX) || !std::isfinite(penY)) return;
  pen.PenX = penX;
  pen.PenY = penY;
  // Pressure as a fraction of the device maximum, clamped to 0..1; 512 of 1024 gives 0.5.
  pen.PenPressure = static_cast<float>(std::clamp(packet.NormalPressure / maximum, 0.0, 1.0));
  pen.PenAltitude = static_cast<float>(packet.Altitude);
}

void Tablet_ProximityChange(int16_t IsInContext, PenState& pen) {
  if (IsInContext == 0) pen.PenInProximity = false;
  else if (IsInContext == -1) pen.PenInProximity = true;
}

}  // namespace tavik
