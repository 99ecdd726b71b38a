#pragma once
// A run as the start makes it, without windows: planes of side x side
// pixels cleared, tables built, the stroke's point list, and a display
// surface at zoom in a screen-sized BenchWindow.
#include <memory>

#include "app/run.h"
#include "app/run_owners.h"
#include "app/stroke_capture.h"
#include "bench_window.h"

namespace tavik {

struct BenchRun {
  Run run;
  BenchWindow window;
  StrokeCapture capture{CaptureOwnersOf(run), nullptr};

  BenchRun(int32_t side, float zoom) {
    run.planes.ImageWidth = run.planes.ImageHeight = side;
    AllocatePlanes(run.planes);
    clearbuffer(run.planes);
    BuildProfileTable(run.tables);
    BuildBlendTable(run.tables);
    run.stroke.StrokePoints.assign(kLastStrokePointIndex + 1, StrokePoint{});
    run.view.Zoom = zoom;
    run.display = std::make_unique<CanvasDisplay>(run.view, run.planes, window, run.WindowCaption);
    run.display->CreateDisplaySurface();
  }
};

}  // namespace tavik
