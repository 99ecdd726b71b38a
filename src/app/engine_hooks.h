#pragma once
// Connects the engine to the run: the preview goes to the display, each stamp
// to the trace when one is asked for.
#include "app/run.h"
#include "engine/engine_context.h"

namespace tavik {

class RunEngineHooks : public EngineHooks {
 public:
  explicit RunEngineHooks(Run& run) : run_(run) {}
  void ShowPreview(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void StampLaid(float x, float y, float w, float v, float s) override;

 private:
  Run& run_;
};

// The engine's view of the run, for one call.
EngineContext MakeEngineContext(Run& run, EngineHooks& hooks);

}  // namespace tavik
