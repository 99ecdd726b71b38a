/*
 * Carries engine events to the run: preview rectangles are drawn from the preview planes onto the
 * display, once one exists, and each stamp becomes one trace line.
 */
#include "app/engine_hooks.h"

#include <cstdio>

namespace tavik {

void RunEngineHooks::ShowPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!display_) return;
  const CanvasPlanes& p = planes_;
  display_->BlitPlanes(p.RPreview, p.GPreview, p.BPreview, left, top, right, bottom,
                       p.PreviewAlpha());
}

void RunEngineHooks::StampLaid(float x, float y, float w, float v, float s) {
  if (!trace_) return;
  char line[160];
  // %.9g keeps enough digits for every float to read back exactly.
  std::snprintf(line, sizeof line, "AAcpen %.9g %.9g %.9g %.9g %.9g\n", x, y, w, v, s);
  *trace_ << line;
}

}  // namespace tavik
