#pragma once
// The host's built-in paper: a grain texture made from a seed. The engine
// looks it up at (x mod width, y mod height) and takes value * strength / 255
// off the coverage, so the grain wraps without a seam at both edges and its
// values spread over the whole of 0..255.
#include <cstdint>

#include "core/plane.h"

namespace tavik {

constexpr int32_t kDefaultPaperSide = 256;
constexpr uint64_t kDefaultPaperSeed = 1;

// Value noise of several octaves, from blotches 64 pixels across down to a
// two-pixel tooth, each octave's lattice a whole number of cells across the
// paper so that it wraps; the sum is stretched to 0..255. The
// same size and seed give the same bytes on every run. A side of 0 gives an
// empty plane; a negative side or one over the picture budget is refused.
Plane MakePaperGrain(int32_t width, int32_t height, uint64_t seed);

}  // namespace tavik
