/*
 * Sets up the canvas planes and keeps them consistent: allocation of the image, preview and
 * coverage planes, the selection's outline, copying the working image to the preview, and clearing
 * stroke coverage over rectangles. ClearFXbuffer and ClearCoveredFXbuffer share FXClearRect, which
 * turns two float corners into an inclusive pixel rectangle. Both keep coveredTiles in step with
 * FXBuffer, so an unmarked tile holds no coverage. clearbuffer resets every working plane and ends
 * with CopyToPreview, so the preview matches the working image afterwards.
 */
#include "engine/canvas_planes.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/pixel_rect.h"
#include "core/rounding.h"
#include "core/run_error.h"

namespace tavik {

void AllocatePlanes(CanvasPlanes& p) {
  const int32_t w = p.ImageWidth, h = p.ImageHeight;
  // Each plane is replaced by a new one of the image size. The alpha planes are not touched here,
  // so a picture without alpha keeps them empty.
  for (Plane* plane : {&p.RPlane, &p.GPlane, &p.BPlane, &p.RPreview, &p.GPreview, &p.BPreview})
    *plane = Plane(w, h);
  // The coverage plane and tile map follow, so the map's grid matches the new image size.
  AllocateCoverage(p);
}

void AllocateCoverage(CanvasPlanes& p) {
  p.FXBuffer = Plane(p.ImageWidth, p.ImageHeight);
  // Reset leaves every tile unmarked, which matches the all-zero FXBuffer just made.
  p.coveredTiles.Reset(p.ImageWidth, p.ImageHeight);
}

namespace {

// A copy into the preview's own memory when it has the size already, else
// into a new plane made with Plane's large-page hint.
void CopyPlane(const Plane& from, Plane& to) {
  // A new plane is made only when the sizes differ and the source is not empty. With equal sizes
  // the destination's memory is reused, and assign copies the bytes into it.
  if (from.bytes.size() != to.bytes.size() && !from.Empty()) to = Plane(from.width, from.height);
  to.width = from.width;
  to.height = from.height;
  to.bytes.assign(from.bytes.begin(), from.bytes.end());
}

}  // namespace

namespace {

constexpr uint8_t kHalfSelected = 128;

bool SelectedAt(const Plane& selection, int32_t x, int32_t y) {
  // A soft value counts as selected from 128 up: 127 is outside and 128 is inside.
  return selection.At(x, y) >= kHalfSelected;
}

bool OnOutline(const Plane& s, int32_t x, int32_t y) {
  if (!SelectedAt(s, x, y)) return false;
  // Neighbours beyond the image do not count, so a selection that reaches the image border has no
  // outline along that border.
  return (x > 0 && !SelectedAt(s, x - 1, y)) || (x + 1 < s.width && !SelectedAt(s, x + 1, y)) ||
         (y > 0 && !SelectedAt(s, x, y - 1)) || (y + 1 < s.height && !SelectedAt(s, x, y + 1));
}

}  // namespace

void SetSelection(CanvasPlanes& p, Plane selection) {
  // The old outline is dropped first, so an empty selection leaves no stale edge behind.
  p.SelectionEdge = Plane();
  p.Selection = std::move(selection);
  if (p.Selection.Empty()) return;
  Plane edge(p.Selection.width, p.Selection.height);
  for (int32_t y = 0; y < edge.height; ++y)
    for (int32_t x = 0; x < edge.width; ++x) edge.At(x, y) = OnOutline(p.Selection, x, y);
  p.SelectionEdge = std::move(edge);
}

void AllocateAlpha(CanvasPlanes& p, uint8_t fill) {
  p.APlane = Plane(p.ImageWidth, p.ImageHeight, fill);
}

void CopyToPreview(CanvasPlanes& p) {
  CopyPlane(p.RPlane, p.RPreview);
  CopyPlane(p.GPlane, p.GPreview);
  CopyPlane(p.BPlane, p.BPreview);
  // Without alpha the preview's alpha is emptied too, so PreviewAlpha and the preview both stay on
  // three planes.
  if (p.HasAlpha()) CopyPlane(p.APlane, p.APreview);
  else p.APreview = Plane();
}

void clearbuffer(CanvasPlanes& p) {
  std::fill(p.RPlane.bytes.begin(), p.RPlane.bytes.end(), 255);
  std::fill(p.GPlane.bytes.begin(), p.GPlane.bytes.end(), 255);
  std::fill(p.BPlane.bytes.begin(), p.BPlane.bytes.end(), 255);
  // Alpha 0 makes the white fully transparent. Without alpha the plane is empty and this fill does
  // nothing.
  std::fill(p.APlane.bytes.begin(), p.APlane.bytes.end(), 0);
  std::fill(p.FXBuffer.bytes.begin(), p.FXBuffer.bytes.end(), 0);
  // Every tile is unmarked because FXBuffer has just been zeroed.
  p.coveredTiles.UnmarkAll();
  CopyToPreview(p);
}

void OrderPair(float& a, float& b) {
  if (a > b) std::swap(a, b);
}

namespace {

// The pixels ClearFXbuffer clears: corners ordered, floored, the far ends
// made exclusive and clamped to the image. Empty when nothing is cleared.
PixelRect FXClearRect(const CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  OrderPair(x1, x2);
  OrderPair(y1, y2);
  const int32_t left = ClampTo(FloorToInt(x1), 0, p.ImageWidth - 1);
  const int32_t top = ClampTo(FloorToInt(y1), 0, p.ImageHeight - 1);
  // For example, corners (10.5, 3) and (2.2, 7.9) order to x 2.2..10.5 and y 3..7.9; left = 2 and
  // right = floor(11.5) = 11, so columns 2..10 and rows 3..7 are cleared.
  const int32_t right = ClampTo(FloorToInt(x2 + 1.0f), 0, p.ImageWidth);
  const int32_t bottom = ClampTo(FloorToInt(y2 + 1.0f), 0, p.ImageHeight);
  return {left, top, right - 1, bottom - 1};
}

void ClearPixels(Plane& coverage, const PixelRect& r) {
  // This guards a rectangle whose clamped ends have crossed.
  if (r.Empty()) return;
  for (int32_t y = r.top; y <= r.bottom; ++y)
    std::fill(coverage.Row(y) + r.left, coverage.Row(y) + r.right + 1, 0);
}

bool HoldsCoverage(const Plane& coverage, const PixelRect& r) {
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const uint8_t* row = coverage.Row(y);
    if (std::any_of(row + r.left, row + r.right + 1, [](uint8_t c) { return c != 0; })) return true;
  }
  return false;
}

}  // namespace

void ClearFXbuffer(CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  const PixelRect r = FXClearRect(p, x1, y1, x2, y2);
  ClearPixels(p.FXBuffer, r);
  // Only tiles lying wholly inside r are unmarked. A partly cleared tile stays marked, since its
  // other pixels may still hold coverage.
  p.coveredTiles.UnmarkWithin(r);
}

// A tile that the clear reached only in part is unmarked once it holds no
// coverage: marks would otherwise pile up along the edges of strokes.
void ClearCoveredFXbuffer(CanvasPlanes& p, float x1, float y1, float x2, float y2) {
  const PixelRect r = FXClearRect(p, x1, y1, x2, y2);
  CoverageTiles& tiles = p.coveredTiles;
  ForEachTilePart(r, [&](int32_t column, int32_t row, const PixelRect& part) {
    // An unmarked tile holds no coverage, so skipping it leaves the plane as ClearFXbuffer would.
    if (!tiles.Marked(column, row)) return;
    ClearPixels(p.FXBuffer, part);
    // The whole tile is scanned, not only the cleared part, because coverage outside r must keep
    // the mark. Without tracking, Marked is always true, every part is cleared, and nothing is
    // unmarked.
    if (tiles.Tracking() && !HoldsCoverage(p.FXBuffer, tiles.TileInImage(column, row)))
      tiles.Unmark(column, row);
  });
}

}  // namespace tavik
