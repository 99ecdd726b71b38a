#pragma once
// What one stroke-drawing call reads and writes, handed to the engine as one
// bundle of references so that a test can build it from a tiny fixture.
#include <cstdint>

#include "engine/canvas_planes.h"
#include "engine/color_state.h"
#include "engine/lookup_tables.h"
#include "engine/tool_settings.h"

namespace tavik {

// What the engine asks of the run around it.
class EngineHooks {
 public:
  virtual ~EngineHooks() = default;
  // Show the preview planes over an image rectangle, both corners included
  // (BlitPlanes with RPreview, GPreview, BPreview).
  virtual void ShowPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Called once per stamp, before it is laid, with the arguments passed to
  // AAcpen (the --trace lines).
  virtual void StampLaid(float /*x*/, float /*y*/, float /*w*/, float /*v*/, float /*s*/) {}
};

struct EngineContext {
  CanvasPlanes& planes;
  const LookupTables& tables;
  const ToolSettings& tools;
  const ColorState& color;
  float PenAltitude;  // a negative value paints white
  float Zoom;         // margin of the preview refresh
  EngineHooks& hooks;
};

}  // namespace tavik
