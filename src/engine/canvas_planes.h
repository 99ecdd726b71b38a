#pragma once
// The canvas planes: the working image, the stroke coverage, the preview
// and the paper grain.
#include <cstdint>

#include "core/plane.h"
#include "engine/coverage_tiles.h"

namespace tavik {

// The image planes, all ImageWidth x ImageHeight, and the paper grain.
struct CanvasPlanes {
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  Plane RPlane, GPlane, BPlane;        // the working image
  Plane FXBuffer;                      // coverage of the stroke being drawn
  CoverageTiles coveredTiles;          // the tiles of FXBuffer that may hold coverage
  Plane RPreview, GPreview, BPreview;  // what the canvas shows during a stroke
  int32_t PaperWidth = 0;
  int32_t PaperHeight = 0;
  Plane PaperTexture;  // at least PaperWidth x PaperHeight
};

// Makes the seven image planes, all 0. Sizes of 0 or less, or too large to
// hold, are an out-of-memory error.
void AllocatePlanes(CanvasPlanes& planes);

// Makes the coverage plane, all 0, and its map of tiles: at start, where the
// working planes come from the host and the preview copies them, the only
// plane made empty. Sizes as for AllocatePlanes.
void AllocateCoverage(CanvasPlanes& planes);

// RPreview, GPreview, BPreview := copies of RPlane, GPlane, BPlane.
void CopyToPreview(CanvasPlanes& planes);

// The working planes become white, the coverage 0, and the preview follows.
void clearbuffer(CanvasPlanes& planes);

// Clears the coverage of a rectangle given by two corners in any order, with
// fractions; both corners are included. The program runs the tiled form
// below; this one is what it is held to.
void ClearFXbuffer(CanvasPlanes& planes, float x1, float y1, float x2, float y2);

// ClearFXbuffer, visiting only the tiles that may hold coverage: the
// coverage plane ends the same.
void ClearCoveredFXbuffer(CanvasPlanes& planes, float x1, float y1, float x2, float y2);

// Swaps a and b when a > b; equal or unordered (NaN) values stay.
void OrderPair(float& a, float& b);

}  // namespace tavik
