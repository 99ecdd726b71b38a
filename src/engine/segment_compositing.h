#pragma once
// Turns stroke coverage into colour: coverage weakened by the paper, reshaped
// by the profile, scaled by the opacity and mixed into the image through the
// blend mode, then shaded by the gel step. The base always comes from the
// working planes, so recompositing a pixel gives the same result again.
#include <cstdint>

#include "engine/engine_context.h"

constexpr int32_t PreviewTarget = 1;  // write the preview planes and show them
constexpr int32_t ImageTarget = 2;    // write the working planes

// Composites the pixels within SizeSetting of the rectangle spanned by
// (x1, y1) and (x2, y2); with PreviewTarget it then shows that area widened
// by one window pixel.
void RenderSegment(int32_t target, float x1, float y1, float x2, float y2,
                   const EngineContext& ctx);
