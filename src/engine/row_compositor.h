#pragma once
// The per-pixel work of segment compositing, with the settings of one call
// resolved once into small tables: the mixing weight for each coverage
// (profile and opacity), the coverage each paper value takes away, and per
// channel the blended paint value for each base value (blend mode). The pixel
// loop then runs the same few steps for every mode.
//
// What holds per pixel (x, y): with c the coverage less the paper's share
// (never below 0), a = round(profile(c) * OpacitySetting) div 255 and
// s the blend of base b and paint p, the channel becomes
// ((255 - a) b + a s) div 255, then, with the gel on and (x, y) at least two
// pixels inside every edge, r + g limited to 0..255, g being the paper-less
// coverage of (x + 1, y + 1) minus that of (x - 1, y - 1). A pixel with
// a = 0 (always so at coverage 0) is not written at all.
//
// With an alpha plane the paint is laid over the pixel (paint_over.h): r
// above is what the pixel shows where it is opaque, the paint colour (gel
// shaded) what an empty pixel takes, and the pixel's alpha A weighs the two.
// An opaque pixel (A = 255) gets r and stays opaque, exactly as without alpha.
//
// With a selection, the weight is scaled by the pixel's selection value m:
// a := round(a m / 255), so nothing is laid outside it and soft edges take
// paint in proportion, as the host applies its selection.
#include <array>
#include <cstdint>

#include "core/pixel_rect.h"
#include "engine/composite_target.h"
#include "engine/engine_context.h"

namespace tavik {

class RowCompositor {
 public:
  // Reads the settings, colour and tables of ctx; writes the preview planes
  // when target has PreviewTarget, the working planes when it has
  // ImageTarget. Unknown blend modes and profiles count as none, and so
  // does a paper of no size or smaller than PaperWidth x PaperHeight.
  RowCompositor(CompositeTarget target, const EngineContext& ctx);

  // Composites pixels first..last of row y; they must lie inside the image.
  void CompositeRow(int32_t y, int32_t first, int32_t last) const;

  // Composites every pixel of a rectangle inside the image.
  void CompositeRect(const PixelRect& rect) const;

  // True when a pixel, once painted, stays painted as its coverage rises:
  // no coverage above one with a weight a > 0 has a = 0. The brush
  // profiles rise and fall, so at an opacity of a few units this can fail.
  bool WeightStaysPositive() const { return weightStaysPositive_; }

  struct Tables {
    std::array<uint8_t, 256> weight{};                 // a for a coverage after the paper
    std::array<uint8_t, 256> paperLoss{};              // coverage a paper value takes
    std::array<std::array<uint8_t, 256>, 3> source{};  // s per base value, per channel
    std::array<uint8_t, 3> paint{};                    // the paint colour an empty pixel takes
  };

 private:
  void CompositeInto(Plane* const out[4], int32_t y, int32_t first, int32_t last) const;

  CanvasPlanes& planes_;
  bool toPreview_ = false, toImage_ = false;
  bool paper_ = false;  // PaperSetting > 0 and a paper to read
  bool gel_ = false;
  bool alpha_ = false;   // the planes have alpha: paint is laid over it
  bool masked_ = false;  // a selection scales the weights
  bool weightStaysPositive_ = true;
  Tables tables_;
};

}  // namespace tavik
