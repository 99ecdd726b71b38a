// Session-script commands of the tablet pen and the screen. The pen moves
// through the scripted tablet device, so its packets reach the canvas window
// exactly as the component delivers them; with no tablet, they reach nothing.
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/script_rules.h"
#include "script/script_session.h"
#include "window/form1.h"

namespace tavik {

namespace {

// The int32 limits are held as doubles so that parsed numbers compare against them without a
// narrowing conversion.
constexpr double kLongMin = std::numeric_limits<int32_t>::min();
constexpr double kLongMax = std::numeric_limits<int32_t>::max();

// Gives the value ParseNumber leaves in `value`, which starts at 0, so a word it does not set
// reads as 0.
double Number(const std::string& word) {
  double value = 0;
  ParseNumber(word, value);
  return value;
}

// Words [from, to) must be whole numbers within [low, high].
std::string CheckWhole(const std::vector<std::string>& w, size_t from, size_t to, double low,
                       double high) {
  // The loop also stops at the line's end, so a range longer than the line checks only the words
  // present, and an empty range passes with "". For example, with low 0, "2.5" fails the floor
  // test and "-1" fails the range test.
  for (size_t i = from; i < to && i < w.size(); ++i) {
    double value;
    if (!ParseNumber(w[i], value) || value < low || value > high || value != std::floor(value))
      return "'" + w[i] + "' is not a whole number from " + std::to_string(int64_t(low)) + " to " +
             std::to_string(int64_t(high));
  }
  return {};
}

// Unlike CheckWhole, this accepts fractions: "screen 1024.5 768" passes, while a width of 0 is
// refused.
std::string CheckScreen(const std::vector<std::string>& w) {
  return Number(w[1]) > 0 && Number(w[2]) > 0 ? "" : "screen takes a width and height above 0";
}

// The extents must be whole numbers from 0 to the int32 maximum, while the pressure maximum may be
// fractional; the word counts include the command word, so "tablet present 100 100 1023" has 5.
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

// This keeps the proximity word within int16, so ToInt16 later receives a value that fits.
std::string CheckProximity(const std::vector<std::string>& w) {
  return CheckWhole(w, 1, 2, std::numeric_limits<int16_t>::min(),
                    std::numeric_limits<int16_t>::max());
}

}  // namespace

const std::vector<CommandRule>& TabletRules() {
  using P = ScriptPhase;
  // The table is built once, on the first call, and the returned reference stays valid for the
  // whole run.
  static const std::vector<CommandRule> rules = {
      {"screen", 2, 2, {1, 2}, P::SetUp, CheckScreen},
      {"tablet", 1, 4, {}, P::SetUp, CheckTablet},
      {"origin", 2, 2, {1, 2}, P::Running, CheckLongs},
      {"packet", 4, 4, {1, 2, 3, 4}, P::Running, CheckLongs},
      {"proximity", 1, 1, {1}, P::Running, CheckProximity},
  };
  return rules;
}

// This returns false for words it does not own, so the caller can offer the line elsewhere. A
// later "tablet" line replaces or drops any earlier device.
bool ScriptSession::TabletSetUp(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[0] == "screen") {
    tablet_.screenWidth = static_cast<float>(Number(w[1]));
    tablet_.screenHeight = static_cast<float>(Number(w[2]));
  } else if (w[0] == "tablet" && w[1] == "absent") {
    tablet_.device.reset();
  } else if (w[0] == "tablet") {
    // The checks have already bounded these values within int32, so the casts do not overflow.
    const TabletExtents extents{int32_t(Number(w[2])), int32_t(Number(w[3]))};
    tablet_.device = std::make_shared<ScriptedTabletDevice>(extents, float(Number(w[4])));
  } else {
    return false;
  }
  return true;
}

void ScriptSession::AttachTablet() {
  TabletPlatform& platform = form_->tabletPlatform;
  // The device pointer is copied now, so a tablet line after attaching does not reach the window.
  // The screen and origin lambdas, by contrast, read the session at call time, so later "origin"
  // commands show through them.
  platform.device = [device = tablet_.device]() -> std::shared_ptr<TabletDevice> { return device; };
  platform.primaryScreen = [this] {
    return ScreenTwips{tablet_.screenWidth * kTwipsPerPixel, tablet_.screenHeight * kTwipsPerPixel};
  };
  platform.clientOrigin = [this] { return tablet_.origin; };
}

bool ScriptSession::TabletCommand(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  if (w[0] == "origin") {
    tablet_.origin = QPoint(int32_t(Number(w[1])), int32_t(Number(w[2])));
  } else if (w[0] == "packet") {
    TabletPacket packet;
    packet.X = int32_t(Number(w[1]));
    packet.Y = int32_t(Number(w[2]));
    packet.NormalPressure = int32_t(Number(w[3]));
    packet.Altitude = int32_t(Number(w[4]));
    // Timed runs even with no tablet, but then the packet goes nowhere.
    Timed("packet", [&] {
      if (tablet_.device) tablet_.device->SendPacket(packet);
    });
  } else if (w[0] == "proximity") {
    const auto in = ToInt16(Number(w[1]));
    Timed("proximity", [&] {
      if (tablet_.device) tablet_.device->SendProximity(in);
    });
  } else {
    return false;
  }
  return true;
}

}  // namespace tavik
