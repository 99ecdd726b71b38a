/*
 * Checks how Tablet_PacketArrival turns a raw tablet packet into the pen's client-area position,
 * pressure and altitude, and which packets it drops without touching the pen. It also checks how
 * Tablet_ProximityChange sets the proximity flag, and how OpenTablet and CloseTablet bring a
 * CTablet up and take it down. PacketFixture wires a scripted device into a CTablet and supplies
 * the screen size and client origin through TabletPlatform callbacks. The opening tests build the
 * component through a factory, so a hook can put it into an awkward state first.
 */
#include "tablet/tablet_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/run_error.h"
#include "tablet/scripted_tablet_device.h"

namespace tavik {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The worked example's setting: a 1024 x 768 screen, the client area at
// (100, 50), a tablet of 2000 x 1500 units and pressures up to 1023.
struct PacketFixture {
  // Declared before tablet so it already exists when the initialiser list hands it to CTablet;
  // members are initialised in declaration order.
  std::shared_ptr<ScriptedTabletDevice> device;
  CTablet tablet;
  PenState pen;
  // Sizes in twips; the valid drop cases keep TwipsPerPixelX at 15, matching these multipliers.
  ScreenTwips screen{1024 * 15, 768 * 15};
  TabletPlatform platform;

  explicit PacketFixture(float pressureMaximum = 1023)
      : device(std::make_shared<ScriptedTabletDevice>(TabletExtents{2000, 1500}, pressureMaximum)),
        tablet(device) {
    // The mapping divides by the pen's extents, not the device's, so tests change these to change
    // the scale.
    pen.TabletExtentX = 2000;
    pen.TabletExtentY = 1500;
    platform.primaryScreen = [this] { return screen; };
    platform.clientOrigin = [] { return QPoint(100, 50); };
  }

  void Packet(int32_t x, int32_t y, int32_t pressure = 0, int32_t altitude = 0) {
    TabletPacket packet;
    packet.X = x;
    packet.Y = y;
    packet.NormalPressure = pressure;
    packet.Altitude = altitude;
    Tablet_PacketArrival(packet, pen, tablet, platform);
  }
};

struct MappingCase {
  const char* what;
  int32_t x, y, pressure, altitude;
  float penX, penY, penPressure, penAltitude;
};

class PacketMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PacketMappingTest, MapsThePacketOntoTheClientArea) {
  const MappingCase c = GetParam();
  PacketFixture f;
  f.Packet(c.x, c.y, c.pressure, c.altitude);
  EXPECT_EQ(f.pen.PenX, c.penX);
  EXPECT_EQ(f.pen.PenY, c.penY);
  EXPECT_EQ(f.pen.PenPressure, c.penPressure);
  EXPECT_EQ(f.pen.PenAltitude, c.penAltitude);
}

// Worked example: x 1000 of 2000 gives sx 0.5 x 1024 = 512, then PenX 512 - 100 - 0.5 = 411.5. y
// 375 of 1500 gives ty 192, measured up from the bottom, so sy is 768 - 192 = 576 and PenY is 576
// - 50 - 0.5 = 525.5. Pressure is 512 / 1023 = 0.50048876. Coordinates below 0 count as 0,
// pressure is held to 0..1, and altitude passes through untouched, even when negative.
INSTANTIATE_TEST_SUITE_P(
    Packets, PacketMappingTest,
    ::testing::Values(
        // sx 512, ty 192, sy 576.
        MappingCase{"worked_example", 1000, 375, 512, 0, 411.5f, 525.5f, 0.50048876f, 0},
        MappingCase{"left_edge_at_0", 0, 375, 0, 0, -100.5f, 525.5f, 0, 0},
        MappingCase{"left_edge_below_0", -7, 375, 0, 0, -100.5f, 525.5f, 0, 0},
        MappingCase{"bottom_edge_at_0", 1000, 0, 0, 0, 411.5f, 717.5f, 0, 0},
        MappingCase{"bottom_edge_below_0", 1000, -3, 0, 0, 411.5f, 717.5f, 0, 0},
        MappingCase{"right_and_top_edges", 2000, 1500, 0, 0, 923.5f, -50.5f, 0, 0},
        MappingCase{"full_pressure", 1000, 375, 1023, 450, 411.5f, 525.5f, 1, 450},
        MappingCase{"pressure_above_maximum", 1000, 375, 5000, 0, 411.5f, 525.5f, 1, 0},
        MappingCase{"negative_pressure", 1000, 375, -4, 0, 411.5f, 525.5f, 0, 0},
        MappingCase{"eraser_end", 1000, 375, 512, -900, 411.5f, 525.5f, 0.50048876f, -900}),
    [](const auto& info) { return std::string(info.param.what); });

// sx, ty and sy are each held as a 32-bit float before they are used again;
// kept in double, both results would differ in their last digit.
TEST(TabletPacket, HoldsTheScreenPositionAsASingleBeforeSubtractingTheOrigin) {
  PacketFixture f;
  f.pen.TabletExtentX = 3;
  f.pen.TabletExtentY = 7;
  // sx is 1 / 3 x 1024 = 341.33334 as a float, so PenX is 341.33334 - 100.5; PenY comes from 2 / 7
  // of 768 the same way.
  f.Packet(1, 2);
  EXPECT_EQ(f.pen.PenX, 240.833344f);
  EXPECT_EQ(f.pen.PenY, 498.071411f);
}

TEST(TabletPacket, AsksForTheClientOriginOnEveryPacket) {
  PacketFixture f;
  QPoint origin(100, 50);
  f.platform.clientOrigin = [&] { return origin; };
  f.Packet(1000, 375);
  origin = QPoint(-20, 300);
  f.Packet(1000, 375);
  // The second packet uses the moved origin: 512 + 20 - 0.5 = 531.5 and 576 - 300 - 0.5 = 275.5.
  EXPECT_EQ(f.pen.PenX, 531.5f);
  EXPECT_EQ(f.pen.PenY, 275.5f);
}

struct DropCase {
  const char* what;
  int32_t extentX, extentY;
  float pressureMaximum;
  float twipsPerPixel;
};

class DroppedPacketTest : public ::testing::TestWithParam<DropCase> {};

// A packet that would divide by zero or carry a value that is not finite
// leaves the pen exactly as it was.
TEST_P(DroppedPacketTest, LeavesThePenAsItWas) {
  const DropCase c = GetParam();
  PacketFixture f(c.pressureMaximum);
  f.pen.TabletExtentX = c.extentX;
  f.pen.TabletExtentY = c.extentY;
  f.screen.TwipsPerPixelX = c.twipsPerPixel;
  // Starting values that this packet could never produce, so any write to a field shows.
  f.pen.PenX = 3;
  f.pen.PenY = 4;
  f.pen.PenPressure = 0.75f;
  f.pen.PenAltitude = 12;
  f.Packet(1000, 375, 512, -900);
  EXPECT_EQ(f.pen.PenX, 3);
  EXPECT_EQ(f.pen.PenY, 4);
  EXPECT_EQ(f.pen.PenPressure, 0.75f);
  EXPECT_EQ(f.pen.PenAltitude, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, DroppedPacketTest,
    ::testing::Values(DropCase{"extent_x_0", 0, 1500, 1023, 15},
                      DropCase{"extent_y_0", 2000, 0, 1023, 15},
                      DropCase{"pressure_maximum_0", 2000, 1500, 0, 15},
                      DropCase{"pressure_maximum_nan", 2000, 1500, kNaN, 15},
                      DropCase{"pressure_maximum_infinite", 2000, 1500, INFINITY, 15},
                      DropCase{"screen_without_twips_per_pixel", 2000, 1500, 1023, 0},
                      DropCase{"screen_nan", 2000, 1500, 1023, kNaN}),
    [](const auto& info) { return std::string(info.param.what); });

struct ProximityCase {
  int16_t isInContext;
  bool before, after;
};

class ProximityTest : public ::testing::TestWithParam<ProximityCase> {};

// -1 sets the flag and 0 clears it; every other value, -2 and 32767 included, leaves it as it was.
TEST_P(ProximityTest, OnlyMinusOneAndZeroCount) {
  const ProximityCase c = GetParam();
  PenState pen;
  pen.PenInProximity = c.before;
  Tablet_ProximityChange(c.isInContext, pen);
  EXPECT_EQ(pen.PenInProximity, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ProximityTest,
    ::testing::Values(ProximityCase{-1, false, true}, ProximityCase{-1, true, true},
                      ProximityCase{0, true, false}, ProximityCase{0, false, false},
                      ProximityCase{1, false, false}, ProximityCase{1, true, true},
                      ProximityCase{-2, true, true}, ProximityCase{32767, false, false}));

// --- Opening and closing ----------------------------------------------------

struct OpenFixture {
  std::shared_ptr<ScriptedTabletDevice> device =
      std::make_shared<ScriptedTabletDevice>(TabletExtents{2000, 1500}, 1023);
  QWidget window;
  std::unique_ptr<CTablet> Tablet;
  PenState pen;
  int packets = 0;

  // Each component made here counts its PacketArrival signals, which is how the tests see whether
  // it was switched on.
  std::unique_ptr<CTablet> Make() {
    auto tablet = std::make_unique<CTablet>(device);
    QObject::connect(tablet.get(), &CTablet::PacketArrival, [this] { ++packets; });
    return tablet;
  }
  // OpenTablet calls this factory; the optional hook runs on the new component before OpenTablet's
  // own steps.
  void Open(const std::function<void(CTablet&)>& before = nullptr) {
    OpenTablet(
        Tablet,
        [&] {
          auto tablet = Make();
          if (before) before(*tablet);
          return tablet;
        },
        &window, pen);
  }
};

TEST(OpenTablet, OpensTheContextOverTheWholeTablet) {
  OpenFixture f;
  f.Open();
  EXPECT_TRUE(f.pen.TabletActive);
  EXPECT_EQ(f.pen.TabletExtentX, 2000);
  EXPECT_EQ(f.pen.TabletExtentY, 1500);
  const auto context = f.Tablet->CurrentContext();
  EXPECT_EQ(context->Name(), "FirstContext");
  EXPECT_TRUE(context->Enabled());
  // A packet reaching the counter shows the component is on, has a window and has an enabled
  // context.
  f.device->SendPacket(TabletPacket{});
  EXPECT_EQ(f.packets, 1);
}

TEST(OpenTablet, WithoutAComponentStaysInactiveAndClosingIsHarmless) {
  OpenFixture f;
  // CTablet throws RunError without a device, so the factory fails; OpenTablet leaves Tablet null
  // and the pen inactive.
  OpenTablet(
      f.Tablet, [] { return std::make_unique<CTablet>(nullptr); }, &f.window, f.pen);
  EXPECT_FALSE(f.pen.TabletActive);
  EXPECT_EQ(f.Tablet, nullptr);
  EXPECT_EQ(f.pen.TabletExtentX, 0);
  CloseTablet(f.Tablet.get());
}

// A failure inside PrepareTabletContext is silent; only a later failing step
// of the opening makes TabletActive false.
TEST(OpenTablet, AFailedPreparationCountsOnlyThroughTheStepsAfterIt) {
  OpenFixture selected;  // "FirstContext" exists and is current: adding it fails
  selected.Open([](CTablet& t) {
    t.AddContext("FirstContext");
    t.SelectContext("FirstContext");
  });
  // The duplicate add ends the preparation quietly, but the pre-selected context lets the later
  // steps succeed, so the pen still reads active.
  EXPECT_TRUE(selected.pen.TabletActive);
  selected.device->SendPacket(TabletPacket{});
  EXPECT_EQ(selected.packets, 0) << "the preparation stopped before switching the component on";

  OpenFixture unselected;  // it exists but is not current: the context cannot be got
  unselected.Open([](CTablet& t) { t.AddContext("FirstContext"); });
  // Here the later step that asks for the current context throws, and that is what clears
  // TabletActive; the extents are never read.
  EXPECT_FALSE(unselected.pen.TabletActive);
  EXPECT_NE(unselected.Tablet, nullptr) << "the component made stays";
  EXPECT_EQ(unselected.pen.TabletExtentX, 0);
}

TEST(CloseTablet, EndsThePacketsAndStopsSilentlyWhenNothingIsLeftToClose) {
  OpenFixture f;
  f.Open();
  CloseTablet(f.Tablet.get());
  f.device->SendPacket(TabletPacket{});
  EXPECT_EQ(f.packets, 0);
  // Closing removed FirstContext, so selecting it raises RunError; the second CloseTablet must
  // still finish without throwing.
  EXPECT_THROW(f.Tablet->SelectContext("FirstContext"), RunError) << "the context is gone";
  CloseTablet(f.Tablet.get());
}

}  // namespace

}  // namespace tavik
