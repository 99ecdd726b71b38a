#pragma once
// The view controls: keyboard zoom steps, 100% and Fit. A zoom whose surface
// cannot be made is refused and the view stays as it was.
#include "app/run.h"

namespace tavik {

// Ctrl+"=": a quarter more zoom, without an upper limit but the memory.
void ZoomStepIn(Run& run);
// Ctrl+"-": a quarter less, only while Zoom is above 0.25.
void ZoomStepOut(Run& run);
// 100%: zoom 1 at the top-left corner, the window sized to the image.
void ShowAt100(Run& run, CanvasWindow& window);
// Fit: the largest zoom, 0.25 to 6, that shows the whole image, centred.
void FitToWindow(Run& run, CanvasWindow& window);

}  // namespace tavik
