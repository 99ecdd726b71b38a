#pragma once
#include <cstdint>

#include "core/pixel_rect.h"

namespace tavik {

// Lays one round anti-aliased stamp of radius w centred at (x, y) into the
// coverage buffer (width x height bytes, row after row), at full value v and
// strength s. Only pixels inside the buffer are written; nothing is drawn for
// a radius of 0 or less or for a non-finite argument.
//
// Shape: pixel (i, j) is sampled at its centre (i + 0.5, j + 0.5). At the
// distance d of that point from (x, y) the stamp's value is
//   v * s * clamp(w + 0.5 - d, 0, 1)
// rounded to a byte: full inside w - 0.5, a one-pixel linear edge around the
// radius, nothing from w + 0.5 on. A pixel keeps the larger of its coverage
// and the stamp's value, so overlapping stamps give an even stroke that never
// piles up, and a strength below 1 caps the coverage at v * s.
//
// Reach: only pixels whose centre lies closer than w + 0.5 to (x, y) are
// written, which keeps a stamp within columns floor(x - w) .. floor(x + w)
// and rows floor(y - w) .. floor(y + w).
void AAcpen(uint8_t* buffer, float x, float y, float w, float v, float s, int32_t width,
            int32_t height);

// The pixels that AAcpen (x, y, w, ...) may write, clipped to the buffer;
// empty when it writes nothing whatever v and s are.
PixelRect AAcpenFootprint(float x, float y, float w, int32_t width, int32_t height);

// The bounding box of the pixels that AAcpen with these arguments would
// raise in the buffer as it is now; empty when it would change nothing.
PixelRect AAcpenChanges(const uint8_t* buffer, float x, float y, float w, float v, float s,
                        int32_t width, int32_t height);

}  // namespace tavik
