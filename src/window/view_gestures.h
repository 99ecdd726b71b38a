#pragma once
// What the wheel does to the view: zoom steps about the pointer and scrolls.
// Both go through the display's own zoom and redraw, as the keys and drags do.
#include <cstdint>

#include "app/run.h"

namespace tavik {

// The keyboard's zoom step.
constexpr double kZoomStep = 0.25;

// The pan that keeps the picture point under the pointer (at, window
// pixels) in place when the zoom goes from oldZoom to newZoom.
int32_t PanAfterZoomAbout(int32_t pan, float at, float oldZoom, float newZoom);

// steps keyboard zoom steps, in (+) or out (-), about the pointer (x, y).
// Zooming out stops, as the key does, once Zoom is no longer above 0.25; a
// zoom whose surface cannot be made is refused.
void ZoomStepsAbout(Run& run, int32_t steps, float x, float y);

// Moves the picture by (dx, dy) window pixels and redraws.
void ScrollView(Run& run, int32_t dx, int32_t dy);

}  // namespace tavik
