/*
 * Checks CTablet, which takes packets and proximity events from a TabletDevice and passes them on
 * as Qt signals, and QtTabletDevice, which turns Qt tablet events into those packets.
 * TabletFixture records every PacketArrival and ProximityChange signal in order. ScriptedFixture
 * feeds hand-made packets through a scripted device, and QtFixture sends real QTabletEvent objects
 * to widgets. Nothing is delivered until a context is added, selected and enabled and the
 * component is switched on with a window; OpenContext does all of this in one call.
 */
#include "tablet/tablet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <cmath>
#include <functional>
#include <vector>

#include "core/run_error.h"
#include "tablet/qt_tablet_device.h"
#include "tablet/scripted_tablet_device.h"

namespace tavik {

namespace {

struct Proximity {
  int16_t isInContext;
  int32_t contextHandle;
  std::string contextName;
};

// A component over any device, recording what it raises.
struct TabletFixture {
  QWidget window;
  CTablet tablet;
  std::vector<TabletPacket> packets;
  std::vector<Proximity> proximity;

  explicit TabletFixture(std::shared_ptr<TabletDevice> device) : tablet(std::move(device)) {
    QObject::connect(&tablet, &CTablet::PacketArrival,
                     [this](const TabletPacket& p) { packets.push_back(p); });
    QObject::connect(&tablet, &CTablet::ProximityChange,
                     [this](int16_t in, int16_t, int32_t handle, const std::string& name) {
                       proximity.push_back({in, handle, name});
                     });
  }
  // Calling this again for a second name adds another enabled context above the first.
  void OpenContext(const std::string& name) {
    tablet.SetWindow(&window);
    tablet.AddContext(name);
    tablet.SelectContext(name);
    tablet.SwitchOn(true);
    tablet.CurrentContext()->SetEnabled(true);
  }
};

struct ScriptedFixture : TabletFixture {
  std::shared_ptr<ScriptedTabletDevice> device;
  // Delegates so this fixture keeps a typed pointer to the same scripted device for sending, while
  // the base holds it as a TabletDevice.
  ScriptedFixture()
      : ScriptedFixture(std::make_shared<ScriptedTabletDevice>(TabletExtents{2000, 1500}, 1023)) {}
  explicit ScriptedFixture(const std::shared_ptr<ScriptedTabletDevice>& d)
      : TabletFixture(d), device(d) {}
  void Send(int32_t x, int32_t y) {
    TabletPacket packet;
    packet.X = x;
    packet.Y = y;
    device->SendPacket(packet);
  }
};

TEST(CTablet, CannotBeMadeWithoutADevice) {
  try {
    CTablet tablet(nullptr);
    FAIL() << "made without a device";
  } catch (const RunError& e) {
    // The constructor throws rather than yield a component with no device.
    EXPECT_EQ(e.Number(), errors::CannotCreateObject);
  }
}

// Each of the three conditions alone keeps the packets back.
TEST(CTablet, DeliversOnlyWhileOnWatchingAWindowWithAnEnabledContext) {
  // The window, the enabled context and the switch are each withheld in turn, to show that any one
  // missing holds the packets back.
  ScriptedFixture f;
  f.tablet.AddContext("FirstContext");
  f.tablet.SelectContext("FirstContext");
  f.tablet.CurrentContext()->SetEnabled(true);
  f.tablet.SwitchOn(true);
  f.Send(1, 1);
  EXPECT_TRUE(f.packets.empty()) << "no window yet";
  f.tablet.SetWindow(&f.window);
  f.Send(2, 2);
  ASSERT_EQ(f.packets.size(), 1u);
  f.tablet.CurrentContext()->SetEnabled(false);
  f.Send(3, 3);
  // A disabled context holds back proximity as well as packets.
  f.device->SendProximity(-1);
  EXPECT_EQ(f.packets.size(), 1u) << "context disabled";
  EXPECT_TRUE(f.proximity.empty());
  f.tablet.CurrentContext()->SetEnabled(true);
  f.tablet.SwitchOn(false);
  f.Send(4, 4);
  EXPECT_EQ(f.packets.size(), 1u) << "switched off";
}

TEST(CTablet, StampsTheContextAndCountsThePackets) {
  ScriptedFixture f;
  f.OpenContext("FirstContext");
  f.Send(10, 20);
  f.Send(30, 40);
  f.device->SendProximity(-1);
  // 7 is neither value the pen state counts, yet the component forwards it unchanged.
  f.device->SendProximity(7);
  ASSERT_EQ(f.packets.size(), 2u);
  const int32_t handle = f.tablet.CurrentContext()->Handle();
  EXPECT_EQ(f.packets[0].ContextHandle, handle);
  // Serials rise by one for each delivered packet.
  EXPECT_EQ(f.packets[1].PacketSerial, f.packets[0].PacketSerial + 1);
  EXPECT_EQ(f.packets[1].X, 30);
  ASSERT_EQ(f.proximity.size(), 2u);
  EXPECT_EQ(f.proximity[0].isInContext, -1);
  EXPECT_EQ(f.proximity[1].isInContext, 7) << "passed on as the device said it";
  EXPECT_EQ(f.proximity[0].contextHandle, handle);
  EXPECT_EQ(f.proximity[0].contextName, "FirstContext");
}

TEST(CTablet, TheTopmostEnabledContextTakesEachPacketOnce) {
  ScriptedFixture f;
  f.OpenContext("FirstContext");
  // Both contexts are enabled; only the one selected last is stamped on the single delivered
  // packet.
  f.OpenContext("Second");
  f.Send(1, 1);
  ASSERT_EQ(f.packets.size(), 1u);
  EXPECT_EQ(f.packets[0].ContextHandle, f.tablet.CurrentContext()->Handle());
}

// New output extents scale the packets only once applied; a context over
// an input extent of 0 cannot scale and drops the packet.
TEST(CTablet, ScalesPacketsToTheAppliedOutputExtents) {
  ScriptedFixture f;
  f.OpenContext("FirstContext");
  const auto context = f.tablet.CurrentContext();
  // This only stores the extents, so the next packet is still unscaled.
  context->SetOutputExtents(1000, 300);
  f.Send(1001, 750);
  context->Apply();
  // After Apply, X scales by 1000 / 2000 and Y by 300 / 1500. So 1001 x 0.5 = 500.5 rounds half to
  // even to 500, and 750 x 0.2 = 150.
  f.Send(1001, 750);
  ASSERT_EQ(f.packets.size(), 2u);
  EXPECT_EQ(f.packets[0].X, 1001);
  EXPECT_EQ(f.packets[0].Y, 750);
  EXPECT_EQ(f.packets[1].X, 500) << "500.5 rounds to even";
  EXPECT_EQ(f.packets[1].Y, 150);

  // The input extents are 0 x 0. While the output extents match, nothing is scaled; once 10 x 10
  // is applied the scale has no valid input extent, so the packet is dropped.
  ScriptedFixture flat(std::make_shared<ScriptedTabletDevice>(TabletExtents{0, 0}, 1023));
  flat.OpenContext("FirstContext");
  flat.Send(5, 5);
  EXPECT_EQ(flat.packets.size(), 1u) << "unchanged extents pass the packet as it is";
  flat.tablet.CurrentContext()->SetOutputExtents(10, 10);
  flat.tablet.CurrentContext()->Apply();
  flat.Send(5, 5);
  EXPECT_EQ(flat.packets.size(), 1u);
}

struct FailingCall {
  const char* what;
  std::function<void(CTablet&, QWidget&)> call;
};

class FailingCallTest : public ::testing::TestWithParam<FailingCall> {};

// FirstContext is open before each call, so a throw comes from the call itself.
TEST_P(FailingCallTest, RaisesARunError) {
  ScriptedFixture f;
  f.OpenContext("FirstContext");
  EXPECT_THROW(GetParam().call(f.tablet, f.window), RunError);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FailingCallTest,
    ::testing::Values(
        FailingCall{"add_twice", [](CTablet& t, QWidget&) { t.AddContext("FirstContext"); }},
        FailingCall{"select_unknown", [](CTablet& t, QWidget&) { t.SelectContext("Other"); }},
        FailingCall{"remove_unknown", [](CTablet& t, QWidget&) { t.RemoveContext("Other"); }},
        FailingCall{"current_after_removal",
                    [](CTablet& t, QWidget&) {
                      // Once the only context is removed, asking for the current one throws.
                      t.RemoveContext("FirstContext");
                      t.CurrentContext();
                    }},
        FailingCall{"no_window", [](CTablet& t, QWidget&) { t.SetWindow(nullptr); }},
        FailingCall{"pressure_of_device_1",
                    [](CTablet& t, QWidget&) { t.NormalPressureMaximum(1); }},
        FailingCall{"negative_output_extent",
                    [](CTablet& t, QWidget&) { t.CurrentContext()->SetOutputExtents(-1, 10); }}),
    [](const auto& info) { return std::string(info.param.what); });

// --- Qt's tablet events -----------------------------------------------------

// A window whose client area tracks the tablet, as the canvas window's does,
// beside a child that does not.
struct QtFixture : TabletFixture {
  QWidget* area;
  QWidget* other;
  QPointingDevice pen{"pen",
                      1,
                      QInputDevice::DeviceType::Stylus,
                      QPointingDevice::PointerType::Pen,
                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                      1,
                      2};
  QPointingDevice eraser{"eraser",
                         2,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Eraser,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1,
                         2};

  QtFixture() : TabletFixture(std::make_shared<QtTabletDevice>()) {
    // The window sits at (40, 30) and is 300 x 200. area fills it below a 20-pixel strip covered
    // by other, and only area turns on tablet tracking.
    window.setGeometry(40, 30, 300, 200);
    area = new QWidget(&window);
    area->setGeometry(0, 20, 300, 180);
    area->setAttribute(Qt::WA_TabletTracking);
    other = new QWidget(&window);
    other->setGeometry(0, 0, 300, 20);
    OpenContext("FirstContext");
  }

  // Sends the event to the widget and returns whether it ended up accepted.
  bool Send(QWidget* to, QEvent::Type type, QPointF at, double pressure = 0.5,
            const QPointingDevice* device = nullptr, float xTilt = 0, float yTilt = 0) {
    // Press and release hold the left button; a move holds none, as when the pen hovers.
    const Qt::MouseButtons held = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    // The global position is taken from the receiving widget, so the device can map it to the
    // screen.
    QTabletEvent event(type, device ? device : &pen, at, to->mapToGlobal(at), pressure, xTilt,
                       yTilt, 0, 0, 0, Qt::NoModifier, Qt::LeftButton, held);
    QCoreApplication::sendEvent(to, &event);
    // Acceptance decides whether Qt goes on to make pointer events from the tablet event.
    return event.isAccepted();
  }

  // The screen x that the canvas window's mapping gives back for a packet.
  static double ScreenX(const TabletPacket& p) {
    // Reverses the device's scaling the way Tablet_PacketArrival maps a packet: X as a fraction of
    // kExtent across the screen width, minus half a pixel.
    return double(p.X) / QtTabletDevice::kExtent *
               QGuiApplication::primaryScreen()->size().width() -
           0.5;
  }
  static double ScreenY(const TabletPacket& p) {
    const double height = QGuiApplication::primaryScreen()->size().height();
    // Packet Y counts upward from the bottom of the screen, so it is flipped against the height.
    return height - double(p.Y) / QtTabletDevice::kExtent * height - 0.5;
  }
};

// The event is only observed: left unaccepted, Qt makes the pointer events
// of it that paint the stroke, so the stroke is painted once.
TEST(QtTabletDevice, ReportsEachTabletEventOfTheAreaOnceAndLeavesItUnaccepted) {
  QtFixture f;
  const QPointF at(120.25, 60.75);
  for (const QEvent::Type type :
       {QEvent::TabletMove, QEvent::TabletPress, QEvent::TabletMove, QEvent::TabletRelease})
    EXPECT_FALSE(f.Send(f.area, type, at)) << "event type " << type;
  ASSERT_EQ(f.packets.size(), 4u);
  const QPointF global = f.area->mapToGlobal(at);
  // The position survives the round trip through kExtent to within 0.01 pixel.
  EXPECT_NEAR(QtFixture::ScreenX(f.packets[0]), global.x(), 0.01);
  EXPECT_NEAR(QtFixture::ScreenY(f.packets[0]), global.y(), 0.01);
  EXPECT_EQ(f.packets[1].NormalPressure, 4096) << "0.5 of 8191, rounded to even";
  EXPECT_EQ(f.packets[1].Altitude, 900) << "upright";
  EXPECT_EQ(f.packets[1].Cursor, 0);
}

TEST(QtTabletDevice, IgnoresWidgetsWithoutTabletTrackingAndOtherWindows) {
  QtFixture f;
  QWidget elsewhere;
  elsewhere.setAttribute(Qt::WA_TabletTracking);
  // other lacks tablet tracking and elsewhere is not the watched window, so neither gives a
  // packet.
  f.Send(f.other, QEvent::TabletPress, QPointF(5, 5));
  f.Send(&elsewhere, QEvent::TabletPress, QPointF(5, 5));
  EXPECT_TRUE(f.packets.empty());
}

TEST(QtTabletDevice, TheEraserEndReportsANegativeAltitude) {
  QtFixture f;
  // Full pressure on the eraser gives 8191, the top of its range, with Cursor 1 and the upright
  // altitude negated.
  f.Send(f.area, QEvent::TabletPress, QPointF(10, 10), 1.0, &f.eraser);
  ASSERT_EQ(f.packets.size(), 1u);
  EXPECT_EQ(f.packets[0].Altitude, -900);
  EXPECT_EQ(f.packets[0].Cursor, 1);
  EXPECT_EQ(f.packets[0].NormalPressure, 8191);
}

TEST(QtTabletDevice, DropsAnEventThatIsNotFinite) {
  QtFixture f;
  f.Send(f.area, QEvent::TabletMove, QPointF(10, 10), std::nan(""));
  // A NaN pressure and a NaN tilt are each enough to drop the event.
  f.Send(f.area, QEvent::TabletMove, QPointF(10, 10), 0.5, nullptr, NAN, 0);
  EXPECT_TRUE(f.packets.empty());
}

// Qt sends proximity to the application object, not to a widget.
TEST(QtTabletDevice, ReportsProximityThatReachesTheApplication) {
  QtFixture f;
  for (const QEvent::Type type : {QEvent::TabletEnterProximity, QEvent::TabletLeaveProximity}) {
    QTabletEvent event(type, &f.pen, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::NoButton, Qt::NoButton);
    // Sent straight to the application instance, where the device has to pick it up.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
  }
  ASSERT_EQ(f.proximity.size(), 2u);
  EXPECT_EQ(f.proximity[0].isInContext, -1);
  EXPECT_EQ(f.proximity[1].isInContext, 0);

  // Once switched off, the component stops forwarding proximity as well.
  f.tablet.SwitchOn(false);
  QTabletEvent enter(QEvent::TabletEnterProximity, &f.pen, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0,
                     Qt::NoModifier, Qt::NoButton, Qt::NoButton);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &enter);
  EXPECT_EQ(f.proximity.size(), 2u) << "switched off";
}

struct TiltCase {
  double xTilt, yTilt;
  bool eraser;
  int32_t altitude;
};

class AltitudeTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(AltitudeTest, IsWhatIsLeftOfTheRightAngle) {
  const TiltCase c = GetParam();
  EXPECT_EQ(AltitudeOfTilt(c.xTilt, c.yTilt, c.eraser), c.altitude);
}

INSTANTIATE_TEST_SUITE_P(Tilts, AltitudeTest,
                         ::testing::Values(TiltCase{0, 0, false, 900}, TiltCase{30, 0, false, 600},
                                           TiltCase{0, -45, false, 450},
                                           // leans atan(sqrt(2) tan 30°) = 39.23°
                                           TiltCase{30, 30, false, 508}, TiltCase{0, 0, true, -900},
                                           TiltCase{-60, 0, true, -300},
                                           TiltCase{90, 0, true, -10}));

}  // namespace

}  // namespace tavik
