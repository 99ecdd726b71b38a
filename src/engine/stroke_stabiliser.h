#pragma once
// The stroke stabiliser: a "lazy string". The brush tip hangs on a string
// behind the pen; it stays still while the pen moves within the string's
// length and is pulled straight towards the pen once the string is taut.
//
// Why a string and not a moving average over time: its lag is a distance,
// never a time. A short string adds at most its own length of lag however
// fast the pen goes, and a wobble smaller than the string never reaches the
// paper. It needs no clock, so a replayed stroke paints the same. The tip
// only ever lies between where it was and where the pen is, so it never
// paints where the pen has not been near.
#include <cstdint>

namespace tavik {

struct StabiliserSettings {
  int32_t Strength = 0;  // 0 (off: the pen's points unchanged) to 100
};

constexpr int32_t kMaxStabiliserStrength = 100;
// The string's length at full strength, in window pixels: the hand's shake
// is measured on the screen, whatever the zoom.
constexpr float kLongestString = 64;

// The string's length in window pixels: it grows with the square of the
// strength, so the low strengths stay fine-grained and nearly lag-free
// (25 gives 4 pixels, 50 gives 16, 100 gives 64). 0 for off.
float StringLength(int32_t strength);

// The tip of the string during one stroke, in image coordinates.
struct StabiliserTip {
  float x = 0, y = 0;
  float length = 0;  // the string's length in image pixels; 0: off
};

// Puts the tip at the press point with a string of `length` image pixels.
void StartTip(StabiliserTip& tip, float x, float y, float length);

// Pulls the tip towards the pen at (x, y): if the pen is farther than the
// string's length, the tip moves along the line to the pen until it is that
// far. Returns whether it moved.
bool PullTip(StabiliserTip& tip, float x, float y);

}  // namespace tavik
