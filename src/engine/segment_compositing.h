#pragma once
// Turns stroke coverage into colour: coverage weakened by the paper, reshaped
// by the profile, scaled by the opacity and mixed into the image through the
// blend mode, then shaded by the gel step. The base always comes from the
// working planes, so recompositing a pixel gives the same result again.
#include <cstdint>
#include <optional>

#include "core/pixel_rect.h"
#include "engine/composite_target.h"
#include "engine/engine_context.h"

namespace tavik {

// Composites the pixels within SizeSetting of the rectangle spanned by
// (x1, y1) and (x2, y2); with PreviewTarget it then shows that area widened
// by one window pixel. The program itself runs CommitSegment and the
// preview batch; this whole-rectangle form is what they are held to.
void RenderSegment(CompositeTarget target, float x1, float y1, float x2, float y2,
                   const EngineContext& ctx);

// RenderSegment with ImageTarget, visiting only the tiles of the coverage
// plane that may hold coverage: the working planes end the same, since a
// pixel without coverage is never written.
void CommitSegment(float x1, float y1, float x2, float y2, const EngineContext& ctx);

// The pixels RenderSegment composites for a line: columns floor(min x - size)
// .. floor(max x + size) and the same for the rows, clipped to the image.
// Empty when a coordinate is not a number.
PixelRect SegmentArea(float x1, float y1, float x2, float y2, float size, int32_t imageWidth,
                      int32_t imageHeight);

// The rectangle RenderSegment shows for a line: the unclipped area widened by
// 1 / zoom on each side and rounded. None when that is not finite.
std::optional<PixelRect> SegmentShowRect(float x1, float y1, float x2, float y2, float size,
                                         float zoom);

}  // namespace tavik
