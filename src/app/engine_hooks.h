#pragma once
// Connects the engine to the run: the preview goes to the display, each stamp
// to the trace when one is asked for.
#include <memory>
#include <ostream>

#include "app/run.h"
#include "engine/engine_context.h"

namespace tavik {

class RunEngineHooks : public EngineHooks {
 public:
  // The display and the trace are the run's: made, or asked for, after
  // the hooks may be.
  RunEngineHooks(const CanvasPlanes& planes, const std::unique_ptr<CanvasDisplay>& display,
                 std::ostream* const& trace)
      : planes_(planes), display_(display), trace_(trace) {}
  void ShowPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void StampLaid(float x, float y, float w, float v, float s) override;

 private:
  const CanvasPlanes& planes_;
  const std::unique_ptr<CanvasDisplay>& display_;
  std::ostream* const& trace_;
};

}  // namespace tavik
