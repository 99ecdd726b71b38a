/*
 * Checks and carries out the state lines a session journal writes. JournalRules gives each command
 * its word limits, the words that must be numbers, the phase it runs in and an extra check.
 * Command then writes the view, the pen state or the pen feel straight into the run, or passes a
 * wait to the wait callback. Any other line returns false, so another command group can take it.
 */
#include "script/script_journal_commands.h"

#include "script/script_rules.h"
#include "window/form1.h"

namespace tavik {

namespace {

// Within what the zoom gestures reach, with room to spare; a turned view
// adds its angle and its mirror.
std::string CheckView(const std::vector<std::string>& w) {
  const double zoom = Number(w[1]);
  // The negated range test also refuses a NaN zoom, which would pass a plain `zoom <= 0` test.
  if (!(zoom > 0 && zoom <= 1000)) return "view takes a zoom above 0";
  // The angle and its mirror come together or not at all, so a five-word line is refused.
  if (w.size() == 5) return "view takes an angle with its mirror";
  if (w.size() == 6) {
    const double angle = Number(w[4]);
    if (!(angle > -180 && angle <= 180)) return "view takes an angle above -180 up to 180";
    if (w[5] != "0" && w[5] != "1") return "view takes 0 or 1 for the mirror";
  }
  return "";
}

std::string CheckFlags(const std::vector<std::string>& w) {
  for (size_t i : {1, 2})
    if (w[i] != "0" && w[i] != "1") return "pen takes 0 or 1 for the tablet and the proximity";
  return "";
}

std::string CheckFeel(const std::vector<std::string>& w) {
  const double strength = Number(w[1]);
  // Comparing with int(strength) refuses fractions: 12.5 truncates to 12, differs from itself, and
  // fails.
  if (strength < 0 || strength > kMaxStabiliserStrength || strength != int(strength))
    return "feel takes a whole stabiliser strength from 0 to 100";
  return "";
}

}  // namespace

const std::vector<CommandRule>& JournalRules() {
  using P = ScriptPhase;
  static const std::vector<CommandRule> rules = {
      {"view", 3, 5, {1, 2, 3, 4, 5}, P::Running, CheckView},
      {"pen", 6, 6, {1, 2, 3, 4, 5, 6}, P::Running, CheckFlags},
      {"feel", 7, 7, {1, 2, 3, 4, 5, 6, 7}, P::Running, CheckFeel},
      {"wait", 1, 1, {1}, P::Running},
  };
  return rules;
}

bool ScriptJournalCommands::Command(const ScriptLine& line) {
  const std::vector<std::string>& w = line.words;
  Run& run = context_.run;
  if (w[0] == "view") {
    // As a zoom gesture sets it; a zoom refused for memory leaves the view.
    // Three words give a straight view.
    run.view.Angle = w.size() == 6 ? FloatAt(w, 4, 0) : 0;
    run.view.Mirror = w.size() == 6 && w[5] == "1";
    run.display->TryZoom(FloatAt(w, 1, 1), Int(w[2]), Int(w[3]));
    // The buffers are redrawn after the zoom, whether or not the zoom was taken.
    run.display->DisplayBuffers();
  } else if (w[0] == "pen") {
    PenState& pen = run.pen;
    pen.TabletActive = w[1] == "1";
    pen.PenInProximity = w[2] == "1";
    pen.PenX = FloatAt(w, 3, 0);
    pen.PenY = FloatAt(w, 4, 0);
    pen.PenPressure = FloatAt(w, 5, 1);
    pen.PenAltitude = FloatAt(w, 6, 0);
  } else if (w[0] == "feel") {
    run.feel.stabiliser.Strength = Int(w[1]);
    PressureCurve curve;
    // The curve's points are read from word 2 onward, one per point, and word 7 holds the minimum
    // size.
    for (size_t i = 0; i < curve.Points.size(); ++i) curve.Points[i] = FloatAt(w, 2 + i, 0);
    curve.MinimumSize = FloatAt(w, 7, 0);
    run.feel.pressureCurve = HeldCurve(curve);
  } else if (w[0] == "wait") {
    // With no wait function set, a wait line does nothing.
    if (wait) wait(Int(w[1]));
  } else {
    return false;
  }
  return true;
}

}  // namespace tavik
