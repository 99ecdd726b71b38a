#pragma once
// The canvas planes: the working image, the stroke coverage, the preview
// and the paper grain.
#include <cstdint>

#include "core/backdrop.h"
#include "core/plane.h"
#include "engine/coverage_tiles.h"

namespace tavik {

// The image planes, all ImageWidth x ImageHeight, and the paper grain.
// A picture with alpha has the fourth planes APlane and APreview (0 is
// transparent, 255 opaque); one without has them empty, and every path
// works on three planes only.
struct CanvasPlanes {
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  Plane RPlane, GPlane, BPlane;        // the working image
  Plane APlane;                        // its alpha, or empty
  Plane FXBuffer;                      // coverage of the stroke being drawn
  CoverageTiles coveredTiles;          // the tiles of FXBuffer that may hold coverage
  Plane RPreview, GPreview, BPreview;  // what the canvas shows during a stroke
  Plane APreview;                      // the preview's alpha, or empty
  int32_t PaperWidth = 0;
  int32_t PaperHeight = 0;
  Plane PaperTexture;  // at least PaperWidth x PaperHeight
  // The host's selection as coverage factors (0 outside, 255 inside, soft
  // values between), or empty when all of the image may be painted; and
  // its outline, 1 on the selected pixels that border unselected ones.
  Plane Selection;
  Plane SelectionEdge;
  // What the host shows around the picture, only shown: no part of the
  // working planes, the undo records or what a send carries.
  Backdrop backdrop;

  bool HasAlpha() const { return !APlane.Empty(); }
  // The alpha planes for the displays and the hosts: null without alpha.
  const Plane* WorkingAlpha() const { return HasAlpha() ? &APlane : nullptr; }
  const Plane* PreviewAlpha() const { return HasAlpha() ? &APreview : nullptr; }
};

// The colour planes of the working image, with its alpha plane when it has
// one: what undo records and what a send carries.
inline int PlaneCount(const CanvasPlanes& p) { return p.HasAlpha() ? 4 : 3; }

// Makes the seven image planes, all 0. Sizes of 0 or less, or too large to
// hold, are an out-of-memory error.
void AllocatePlanes(CanvasPlanes& planes);

// Makes the coverage plane, all 0, and its map of tiles: at start, where the
// working planes come from the host and the preview copies them, the only
// plane made empty. Sizes as for AllocatePlanes.
void AllocateCoverage(CanvasPlanes& planes);

// Takes a selection of the image's size (or none, when empty) and works
// out its outline: a pixel selected at least half is on the outline when
// one of its four neighbours inside the image is selected less than half.
void SetSelection(CanvasPlanes& planes, Plane selection);

// Gives the working image an alpha plane of one value (the preview follows
// at the next CopyToPreview); ImageWidth x ImageHeight as AllocatePlanes.
void AllocateAlpha(CanvasPlanes& planes, uint8_t fill = 255);

// RPreview, GPreview, BPreview (and APreview) := copies of RPlane, GPlane,
// BPlane (and APlane).
void CopyToPreview(CanvasPlanes& planes);

// The working planes become white, the coverage 0, and the preview follows.
// With alpha the white is fully transparent: a cleared layer holds nothing.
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
