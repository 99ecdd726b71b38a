#pragma once
// What the tablet asks of the platform around the canvas window: the tablet
// device, the primary screen and where the client area lies on it. An
// interactive run asks Qt; a session script sets its own.
#include <QPoint>
#include <functional>
#include <memory>

#include "core/twips.h"
#include "tablet/tablet_device.h"

class QWidget;

namespace tavik {

// The primary screen, measured in twips.
struct ScreenTwips {
  float Width = 0, Height = 0;
  float TwipsPerPixelX = kTwipsPerPixel, TwipsPerPixelY = kTwipsPerPixel;
};

struct TabletPlatform {
  // The device the component is made on; none when there is no tablet.
  std::function<std::shared_ptr<TabletDevice>()> device;
  std::function<ScreenTwips()> primaryScreen;
  // ClientToScreen of the client area's (0, 0).
  std::function<QPoint()> clientOrigin;
};

// Qt's tablet, if Qt lists one, Qt's primary screen, and the place of
// `clientArea` on the screen.
TabletPlatform QtTabletPlatform(const QWidget& clientArea);

}  // namespace tavik
