// The pen moves through the scripted tablet device, so its packets reach the
// canvas window exactly as the component delivers them; with no tablet, they
// reach nothing.
#include "script/script_tablet_commands.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "script/script_rules.h"
#include "window/form1.h"

namespace tavik {

namespace {

constexpr double kLongMin = std::numeric_limits<int32_t>::min();
constexpr double kLongMax = std::numeric_limits<int32_t>::max();

// Words [from, to) must be whole numbers within [low, high].
std::string CheckWhole(const std::vector<std::string>& w, size_t from, size_t to, double low,
                       double high) {
  // Words past the line's end are not checked, and an empty range returns "", which means the
  // words pass.
  for (size_t i = from; i < to && i < w.size(); ++i) {
    double value;
    if (!ParseNumber(w[i], value) || value < low || value > high || value != std::floor(value))
      return "'" + w[i] + "' is not a whole number from " + std::to_string(int64_t(low)) + " to " +
             std::to_string(int64_t(high));
  }
  return {};
}

// Fractional sizes are accepted here, but a zero or negative side is refused.
std::string CheckScreen(const std::vector<std::string>& w) {
  return Number(w[1]) > 0 && Number(w[2]) > 0 ? "" : "screen takes a width and height above 0";
}

// "absent" must stand alone. "present" needs two whole extents from 0 to the int32 maximum and a
// pressure maximum of 0 or more, which may be fractional.
std::string CheckTablet(const std::vector<std::string>& w) {
  if (w[1] == "absent") return w.size() == 2 ? "" : "tablet absent takes nothing more";
  if (w[1] != "present") return "tablet takes absent or present";
  if (w.size() != 5) return "tablet present takes EXTX EXTY MAXPRESSURE";
  double maximum;
  if (!ParseNumber(w[4], maximum) || maximum < 0)
    return "'" + w[4] + "' is not a pressure maximum of 0 or more";
  return CheckWhole(w, 2, 4, 0, kLongMax);
}

std::string CheckLongs(const std::vector<std::string>& w) {
  return CheckWhole(w, 1, w.size(), kLongMin, kLongMax);
}

// Limiting the value to int16 lets ToInt16 take it later without losing range.
std::string CheckProximity(const std::vector<std::string>& w) {
  return CheckWhole(w, 1, 2, std::numeric_limits<int16_t>::min(),
                    std::numeric_limits<int16_t>::max());
}

}  // namespace

const std::vector<CommandRule>& TabletRules() {
  using P = ScriptPhase;
  // This static table is built on the first call and shared by every later caller.
  static const std::vector<CommandRule> rules = {
      {"screen", 2, 2, {1, 2}, P::SetUp, CheckScreen},
      {"tablet", 1, 4, {}, P::SetUp, CheckTablet},
      {"origin", 2, 2, {1, 2}, P::Running, CheckLongs},
      {"packet", 4, 4, {1, 2, 3, 4}, P::Running, CheckLongs},
      {"proximity", 1, 1, {1}, P::Running, CheckProximity},
  };
  return rules;
}

// Lines this object does not know return false so other handlers can take them. "tablet present"
// replaces any earlier device, and "absent" drops it.
bool ScriptTabletCommands::SetUp(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[0] == "screen") {
    screenWidth_ = static_cast<float>(Number(w[1]));
    screenHeight_ = static_cast<float>(Number(w[2]));
  } else if (w[0] == "tablet" && w[1] == "absent") {
    device_.reset();
  } else if (w[0] == "tablet") {
    const TabletExtents extents{Int(w[2]), Int(w[3])};
    device_ = std::make_shared<ScriptedTabletDevice>(extents, float(Number(w[4])));
  } else {
    return false;
  }
  return true;
}

void ScriptTabletCommands::Attach(Form1& form) {
  TabletPlatform& platform = form.tabletPlatform;
  // The device is captured by value at attach time, so SetUp must finish first. The other two
  // lambdas hold `this`, which is why the window must be destroyed before this object.
  platform.device = [device = device_]() -> std::shared_ptr<TabletDevice> { return device; };
  platform.primaryScreen = [this] {
    return ScreenTwips{screenWidth_ * kTwipsPerPixel, screenHeight_ * kTwipsPerPixel};
  };
  // The origin is read on each call, so each "origin" command takes effect at once.
  platform.clientOrigin = [this] { return origin_; };
}

bool ScriptTabletCommands::Command(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[0] == "origin") {
    origin_ = QPoint(Int(w[1]), Int(w[2]));
  } else if (w[0] == "packet") {
    // Fields not set here keep TabletPacket's defaults.
    TabletPacket packet;
    packet.X = Int(w[1]);
    packet.Y = Int(w[2]);
    packet.NormalPressure = Int(w[3]);
    packet.Altitude = Int(w[4]);
    // This is timed even without a device, in which case the packet is dropped.
    context_.Timed("packet", [&] {
      if (device_) device_->SendPacket(packet);
    });
  } else if (w[0] == "proximity") {
    const auto in = ToInt16(Number(w[1]));
    context_.Timed("proximity", [&] {
      if (device_) device_->SendProximity(in);
    });
  } else {
    return false;
  }
  return true;
}

}  // namespace tavik
