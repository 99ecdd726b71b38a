#include "tablet/qt_tablet_device.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QTabletEvent>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/guarded_call.h"

namespace tavik {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

bool FitsLong(double value) {
  return std::abs(value) <= std::numeric_limits<int32_t>::max();  // false for NaN
}

int32_t Rounded(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool IsPenDevice(const QInputDevice* device) {
  using Type = QInputDevice::DeviceType;
  const Type type = device->type();
  return type == Type::Stylus || type == Type::Airbrush || type == Type::Puck;
}

}  // namespace

bool QtTabletDevice::PenListed() {
  const QList<const QInputDevice*> devices = QInputDevice::devices();
  return std::any_of(devices.begin(), devices.end(), IsPenDevice);
}

QtTabletDevice::~QtTabletDevice() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void QtTabletDevice::Watch(QWidget* window, Listener listener) {
  window_ = window;
  listener_ = window ? std::move(listener) : Listener{};
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (window) app->installEventFilter(this);
  else app->removeEventFilter(this);
}

// A tablet event climbs from the child to its parents while nobody accepts
// it; only the tablet-tracking child counts, so each is reported once.
bool QtTabletDevice::IsWatchedArea(const QObject* receiver) const {
  if (!window_ || !receiver->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(receiver);
  return widget->testAttribute(Qt::WA_TabletTracking) &&
         (widget == window_ || window_->isAncestorOf(widget));
}

bool QtTabletDevice::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
      if (watched == QCoreApplication::instance() && listener_.proximity) {
        const int16_t in = event->type() == QEvent::TabletEnterProximity ? -1 : 0;
        CallGuarded([&] { listener_.proximity(in, in); });
      }
      break;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      if (IsWatchedArea(watched) && listener_.packet) {
        if (const auto packet = PacketOfTabletEvent(*static_cast<QTabletEvent*>(event)))
          CallGuarded([&] { listener_.packet(*packet); });
      }
      break;
    default: break;
  }
  return false;  // observed, never taken
}

// X = (gx + 0.5) / width * extent and Y = (height - (gy + 0.5)) / height *
// extent: the canvas maps X back to X / extent * width - 0.5 screen pixels,
// which is the pen's own position with its fraction.
std::optional<TabletPacket> PacketOfTabletEvent(const QTabletEvent& event) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->size().isEmpty()) return std::nullopt;
  const double width = screen->size().width(), height = screen->size().height();
  const QPointF at = event.globalPosition();
  const double x = (at.x() + 0.5) / width * QtTabletDevice::kExtent;
  const double y = (height - (at.y() + 0.5)) / height * QtTabletDevice::kExtent;
  if (!FitsLong(x) || !FitsLong(y)) return std::nullopt;
  if (!AllFinite({event.pressure(), event.tangentialPressure(), event.xTilt(), event.yTilt(),
                  event.rotation(), event.z()}))
    return std::nullopt;

  const bool eraser = event.pointerType() == QPointingDevice::PointerType::Eraser;
  const double pressure = std::clamp(event.pressure(), 0.0, 1.0);
  TabletPacket packet;
  packet.Cursor = eraser ? 1 : 0;
  packet.X = Rounded(x);
  packet.Y = Rounded(y);
  packet.Z = FitsLong(event.z()) ? Rounded(event.z()) : 0;
  packet.Buttons = static_cast<int32_t>(event.buttons().toInt());
  packet.NormalPressure = Rounded(pressure * QtTabletDevice::kPressureMaximum);
  packet.TangentPressure =
      Rounded(std::clamp(event.tangentialPressure(), -1.0, 1.0) * QtTabletDevice::kPressureMaximum);
  packet.Altitude = AltitudeOfTilt(event.xTilt(), event.yTilt(), eraser);
  packet.Twist = FitsLong(event.rotation() * 10) ? Rounded(event.rotation() * 10) : 0;
  packet.PacketTime = static_cast<int32_t>(event.timestamp());
  return packet;
}

// The pen leans by the angle whose tangent is the length of the two tilts'
// tangents; the altitude is what is left of 90 degrees.
int32_t AltitudeOfTilt(double xTilt, double yTilt, bool eraser) {
  const double lean = std::atan(std::hypot(std::tan(std::clamp(xTilt, -89.0, 89.0) * kDegree),
                                           std::tan(std::clamp(yTilt, -89.0, 89.0) * kDegree)));
  const int32_t altitude = Rounded((90 - lean / kDegree) * 10);
  return eraser ? -altitude : altitude;  // tilts held below 89 degrees keep it above 0
}

}  // namespace tavik
