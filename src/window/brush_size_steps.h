#pragma once
// The brush size keys "[" and "]", and the Size slider's two ranges: its
// own 1..32, and the wide one to 500 that Options gives.
#include <cstdint>

namespace tavik {

constexpr int32_t kSizeSliderMax = 32;
constexpr int32_t kWideSizeMax = 500;

// The whole size a key steps to from `size`, within 1..max: one at a time
// up to 32, as the slider's arrows step; above it an eighth of the size
// up (a ninth down, so that a step up and one down come back), which
// takes 500 two dozen presses from 32.
int32_t NextBrushSize(double size, bool up, int32_t max);

}  // namespace tavik
