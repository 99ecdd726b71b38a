/*
 * Builds the Qt platform: a device maker that gives no device unless Qt lists a pen, the primary
 * screen's size in twips, and the client area's place on the screen.
 */
#include "tablet/tablet_platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "tablet/qt_tablet_device.h"

namespace tavik {

namespace {

ScreenTwips QtPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the width and height stay 0.
  if (!screen) return {};
  return {float(screen->size().width() * kTwipsPerPixel),
          float(screen->size().height() * kTwipsPerPixel)};
}

}  // namespace

TabletPlatform QtTabletPlatform(const QWidget& clientArea) {
  TabletPlatform platform;
  platform.device = []() -> std::shared_ptr<TabletDevice> {
    if (!QtTabletDevice::PenListed()) return nullptr;
    return std::make_shared<QtTabletDevice>();
  };
  platform.primaryScreen = QtPrimaryScreen;
  // Captures clientArea by reference, so the widget must outlive the platform.
  platform.clientOrigin = [&clientArea] { return clientArea.mapToGlobal(QPoint(0, 0)); };
  return platform;
}

}  // namespace tavik
