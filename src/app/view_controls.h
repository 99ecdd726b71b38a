#pragma once
// The view controls: keyboard zoom steps, 100% and Fit, what the wheel does
// (zoom steps about the pointer, scrolls), and the view's turns and mirror. A zoom whose surface
// cannot be made is refused and the view stays as it was.
#include <cstdint>

#include "core/message_sink.h"
#include "engine/canvas_planes.h"
#include "view/display.h"
#include "view/view_state.h"

namespace tavik {

// What the view controls touch: the view and its display, the picture's
// size, and the voice that says a zoom was refused.
struct ViewOwners {
  ViewState& view;
  CanvasDisplay& display;
  const CanvasPlanes& planes;
  MessageSink& messages;
};

// Ctrl+"=": a quarter more zoom, without an upper limit but the memory.
void ZoomStepIn(const ViewOwners& owners);
// Ctrl+"-": a quarter less, only while Zoom is above 0.25.
void ZoomStepOut(const ViewOwners& owners);
// 100%: zoom 1 at the top-left corner, the window sized to the image as
// far as the screen allows.
void ShowAt100(const ViewOwners& owners, CanvasWindow& window);
// Fit: the largest zoom, 0.25 to 6, that shows the whole image, centred.
void FitToWindow(const ViewOwners& owners, CanvasWindow& window);

// The pan that keeps the picture point under the pointer (at, window
// pixels) in place when the zoom goes from oldZoom to newZoom.
int32_t PanAfterZoomAbout(int32_t pan, float at, float oldZoom, float newZoom);
// steps keyboard zoom steps, in (+) or out (-), about the pointer (x, y).
// Zooming out stops, as the key does, once Zoom is no longer above 0.25.
void ZoomStepsAbout(const ViewOwners& owners, int32_t steps, float x, float y);
// Moves the picture by (dx, dy) window pixels and redraws.
void ScrollView(const ViewOwners& owners, int32_t dx, int32_t dy);

// The view's turns, each about the window's centre (the image point there
// stays): neither is a change of the picture nor an undo step.
// The key step of a turn, in degrees.
constexpr float kTurnStep = 15;
// M: mirrored left-right, and back.
void MirrorView(const ViewOwners& owners);
// 4 and 6: turned by degrees, clockwise for a positive number.
void TurnViewBy(const ViewOwners& owners, float degrees);
// 5: straight again; a mirror stays.
void StraightenView(const ViewOwners& owners);

}  // namespace tavik
