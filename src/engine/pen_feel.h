#pragma once
// How the pen's points reach the stroke path: steadied by the stabiliser,
// their pressure shaped by the curve. The defaults change nothing.
#include "engine/pressure_curve.h"
#include "engine/stroke_stabiliser.h"

namespace tavik {

struct PenFeel {
  StabiliserSettings stabiliser;
  PressureCurve pressureCurve;
};

}  // namespace tavik
