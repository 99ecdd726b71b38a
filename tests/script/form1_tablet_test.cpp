// The canvas window with Qt's tablet: the pen's events only keep the pen
// state; the pointer events that Qt makes of them draw the stroke, once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include "app/main_sequence.h"
#include "script/script_host.h"
#include "tablet/qt_tablet_device.h"
#include "widgets/send_mouse.h"
#include "window/canvas_area.h"
#include "window/form1.h"

namespace tavik {

namespace {

struct CanvasRun {
  Run run;
  Form1 form{run};
  std::function<void(int32_t, int32_t)> resizeHost;
  CanvasArea* area = nullptr;
  QPointingDevice pen{"pen",
                      1,
                      QInputDevice::DeviceType::Stylus,
                      QPointingDevice::PointerType::Pen,
                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                      1,
                      2};

  CanvasRun() {
    // Qt lists no pen under the offscreen platform; this run has one.
    form.tabletPlatform.device = [] { return std::make_shared<QtTabletDevice>(); };
    ScriptHostSetup setup;
    setup.newWidth = 60;
    setup.newHeight = 40;
    Main(run, MakeScriptHost(setup, nullptr, resizeHost), form, form);
    area = form.findChild<CanvasArea*>();
  }

  void Proximity(QEvent::Type type) {
    QTabletEvent event(type, &pen, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::NoButton, Qt::NoButton);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
  }

  // Returns whether the event ended up accepted.
  bool Tablet(QEvent::Type type, QPointF at, double pressure) {
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent event(type, &pen, at, area->mapToGlobal(at), pressure, 0, 0, 0, 0, 0,
                       Qt::NoModifier, Qt::LeftButton, held);
    QCoreApplication::sendEvent(area, &event);
    return event.isAccepted();
  }
};

TEST(Form1Tablet, APenStrokeTakesThePensPositionAndIsPaintedOnce) {
  CanvasRun c;
  ASSERT_NE(c.area, nullptr);
  ASSERT_TRUE(c.run.pen.TabletActive);
  c.Proximity(QEvent::TabletEnterProximity);
  EXPECT_TRUE(c.run.pen.PenInProximity);

  // Qt sends each tablet event first; left unaccepted, it follows it with
  // the pointer event made of it, at whole pixels.
  const QPointF points[] = {{10.25, 20.75}, {20.5, 20.5}, {30.75, 20.25}, {40.5, 20.5}};
  EXPECT_FALSE(c.Tablet(QEvent::TabletPress, points[0], 0.5));
  EXPECT_NEAR(c.run.pen.PenX, 10.25, 0.01);
  EXPECT_NEAR(c.run.pen.PenY, 20.75, 0.01);
  EXPECT_FALSE(c.run.capture.ButtonDown) << "the tablet event itself starts no stroke";
  Press(*c.area, points[0].toPoint());
  for (int i = 1; i < 3; ++i) {
    EXPECT_FALSE(c.Tablet(QEvent::TabletMove, points[i], 0.5));
    Drag(*c.area, points[i].toPoint());
  }
  EXPECT_FALSE(c.Tablet(QEvent::TabletRelease, points[3], 0.5));
  Release(*c.area, points[3].toPoint());

  EXPECT_EQ(c.run.stroke.StrokePointCount, 3);
  EXPECT_NEAR(c.run.stroke.StrokePoints[0].x, 10.25, 0.01);
  EXPECT_NEAR(c.run.stroke.StrokePoints[0].pressure, 0.5, 1e-3);
  EXPECT_EQ(c.run.undo.Records(), 1u) << "one stroke, one commit";
  EXPECT_EQ(c.run.planes.RPlane.At(25, 20), 0) << "painted along the pen";

  c.Proximity(QEvent::TabletLeaveProximity);
  EXPECT_FALSE(c.run.pen.PenInProximity);
}

}  // namespace

}  // namespace tavik
