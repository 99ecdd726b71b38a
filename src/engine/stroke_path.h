#pragma once
// The stroke path: a uniform Catmull-Rom curve through the newest four points
// of the stroke, walked in small parameter steps, each joined to the last by
// a straight line of pressure-sized stamps laid into the coverage plane.
#include <cstdint>
#include <vector>

#include "engine/engine_context.h"

namespace tavik {

struct StrokePoint {
  float x = 0, y = 0;  // image coordinates, with fractions
  float pressure = 0;  // 0..1
};

constexpr int32_t kLastStrokePointIndex = 10000;  // the point list wraps after it

struct StrokeState {
  std::vector<StrokePoint> StrokePoints;  // 10,001 points from the canvas load on
  int32_t StrokePointCount = 0;           // index of the newest point
  float LastX = 0, LastY = 0;             // last spline position drawn
  float LastPressure = 0;
  float StampTravel = 0;  // distance since the last stamp; runs on across strokes
  float StrokeMinX = 0, StrokeMinY = 0, StrokeMaxX = 0, StrokeMaxY = 0;
};

// Starts a stroke at its press point: point 0, the last drawn position and
// pressure, and the stroke's rectangle `size` around the point.
void StartStroke(StrokeState& stroke, const StrokePoint& press, float size);

// Grows the stroke's rectangle to take in `size` around (x, y).
void GrowStrokeRect(StrokeState& stroke, float x, float y, float size);

// Euclidean distance, computed in double and returned as a float.
float Distance(float x1, float y1, float x2, float y2);

// Lays stamps one pixel apart along the line from (x1, y1) to (x2, y2) with
// the radius moving from w1 to w2, one whenever StampTravel reaches the
// spacing threshold.
void AALine(float x1, float y1, float x2, float y2, float w1, float w2, StrokeState& stroke,
            const EngineContext& ctx);

// Draws the next piece of the curve after the point (x, y) was added as
// point StrokePointCount; nothing while fewer than four points exist.
void DrawBrush(float x, float y, StrokeState& stroke, const EngineContext& ctx);

// Joins the last drawn position to (x, y) with a straight line of stamps,
// the radius moving to Size x pressure, when the two differ: a stabilised
// stroke ends where the pen left the paper.
void DrawClosingLine(float x, float y, float pressure, StrokeState& stroke,
                     const EngineContext& ctx);

}  // namespace tavik
