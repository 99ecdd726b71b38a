#pragma once
#include <cstdint>

namespace tavik {

// Scales the image rectangle x1..x2-1, y1..y2-1 of three planes into a 32-bit
// surface (blue, green, red, unused byte per pixel; `stride` pixels a row) by
// `zoom`, nearest pixel: surface pixel (sx, sy) shows image pixel
// (floor(sx / zoom), floor(sy / zoom)). It fills the surface columns from
// floor(x1 * zoom) up to ceil(x2 * zoom) and the rows likewise, clipped to
// the zoomed size zw x zh. The planes are (extentX - 1) x (extentY - 1)
// bytes, rows contiguous. The display blits into its client-sized part with
// BlitZoomedPart below; this whole-surface form is what that is held to.
void t_smoothblit(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint32_t* bits,
                  int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t extentX,
                  int32_t extentY, int32_t zw, int32_t zh, int32_t stride, float zoom);

// A surface that holds part of the zoomed image: its pixel (0, 0) shows the
// zoomed pixel (originX, originY); width x height pixels, `stride` a row.
struct SurfacePart {
  uint32_t* bits;
  int32_t stride, width, height;
  int64_t originX, originY;
};

// t_smoothblit into such a part: writes every pixel that t_smoothblit would
// write into a whole zoomed surface and that lies in the part, with the same
// value, and nothing else.
void BlitZoomedPart(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, int32_t imageWidth, int32_t imageHeight, int32_t zw,
                    int32_t zh, float zoom, const SurfacePart& part);

}  // namespace tavik
