#pragma once
#include <cstddef>
#include <cstdint>

#include "core/backdrop.h"

namespace tavik {

// Scales the image rectangle x1..x2-1, y1..y2-1 of three planes into a 32-bit
// surface (blue, green, red, unused byte per pixel; `stride` pixels a row) by
// `zoom`, nearest pixel: surface pixel (sx, sy) shows image pixel
// (floor(sx / zoom), floor(sy / zoom)). It fills the surface columns from
// floor(x1 * zoom) up to ceil(x2 * zoom) and the rows likewise, clipped to
// the zoomed size zw x zh. The planes are (extentX - 1) x (extentY - 1)
// bytes, rows contiguous. The display blits into its client-sized part with
// BlitZoomedPart below; this whole-surface form is what that is held to.
void t_smoothblit(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint32_t* bits, int32_t x1,
                  int32_t y1, int32_t x2, int32_t y2, int32_t extentX, int32_t extentY, int32_t zw,
                  int32_t zh, int32_t stride, float zoom);

// A surface that holds part of the zoomed image: its pixel (0, 0) shows the
// zoomed pixel (originX, originY); width x height pixels, `stride` a row.
// That pixel lies at (screenX, screenY) on the screen, where the
// checkerboard behind transparent pixels is fixed.
struct SurfacePart {
  uint32_t* bits;
  int32_t stride, width, height;
  int64_t originX, originY;
  int32_t screenX = 0, screenY = 0;
};

// The checkerboard behind transparent pixels: squares of kCheckerSide
// screen pixels, light and dark grey, the square at the screen's (0, 0)
// light.
constexpr int32_t kCheckerSide = 8;
constexpr uint8_t kCheckerLight = 204, kCheckerDark = 153;
uint8_t CheckerGrey(int64_t screenX, int64_t screenY);

// A pixel of colour c and alpha a over a backdrop grey k, each channel
// (a c + (255 - a) k) / 255 rounded to nearest: exact at a = 255 and a = 0.
uint32_t PixelOver(uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint8_t k);

// The selection's outline: its pixels are shown as a steady dashed line of
// black and white, dashes of kDashLength screen pixels along either axis.
constexpr int32_t kDashLength = 4;
uint32_t DashPixel(int64_t screenX, int64_t screenY);

// What a blit shows besides the colours, each a plane of the planes' size
// or null.
struct BlitOverlays {
  const uint8_t* alpha = nullptr;  // the picture's alpha, over the checkerboard
  const uint8_t* edge = nullptr;   // not 0 on the selection's outline
  // What the host shows around the picture, its planes of the picture's
  // size: the picture is mixed with it, over the checkerboard where the
  // two leave something transparent.
  const Backdrop* backdrop = nullptr;
  bool Any() const { return alpha || edge || backdrop; }
};

// The pixel shown for the picture's pixel at index `at` (its colour given)
// with these overlays, the outline's aside, at that screen pixel.
uint32_t OverlaidColor(uint8_t r, uint8_t g, uint8_t b, const BlitOverlays& overlays, size_t at,
                       int64_t screenX, int64_t screenY);

// t_smoothblit into such a part: writes every pixel that t_smoothblit would
// write into a whole zoomed surface and that lies in the part, with the same
// value, and nothing else. With an alpha plane, each pixel is shown over the
// checkerboard instead; with a backdrop, mixed with it; with an outline,
// its pixels are dashed.
void BlitZoomedPart(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, int32_t imageWidth, int32_t imageHeight, int32_t zw,
                    int32_t zh, float zoom, const SurfacePart& part,
                    const BlitOverlays& overlays = {});

}  // namespace tavik
