#pragma once
// What the host shows around the layer painted on: the visible layers under
// it and over it, each side composited as the host shows it, over the
// layer's own area (pixel (x, y) of each plane lies under or over the
// layer's pixel (x, y); where the layer reaches past the image, nothing),
// and how the layer itself mixes with what is under it. It is only shown:
// never written back, and no part of the layer's planes or the undo records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/plane.h"

namespace tavik {

// How the layer painted on mixes with what is under it, as GIMP's layer
// modes of the same names.
enum class LayerMix : uint8_t {
  Normal,
  Multiply,
  Screen,
  Overlay,
  Difference,
  Addition,
  Subtract,
  DarkenOnly,
  LightenOnly,
  HardLight,
};

struct LayerLook {
  LayerMix mix = LayerMix::Normal;
  // GIMP's legacy modes mix the stored (non-linear) values, the others
  // composite in linear light.
  bool legacy = false;
  float opacity = 1;  // 0 to 1
  bool operator==(const LayerLook&) const = default;
};

struct Backdrop {
  // Red, green, blue and alpha, each the layer's size; all empty where no
  // visible layer lies on that side.
  std::array<Plane, 4> under, over;
  LayerLook look;
  bool Empty() const { return under[0].Empty() && over[0].Empty(); }
  bool HasUnder() const { return !under[0].Empty(); }
  bool HasOver() const { return !over[0].Empty(); }
};

// The look's words as a journal keeps them: the mix's name ("normal",
// "multiply", ..., "-legacy" after it for a legacy mode) and the opacity.
std::string LayerMixName(const LayerLook& look);
// The look named so, or nothing for a name no mix has.
std::optional<LayerLook> LayerLookNamed(const std::string& name, float opacity);

}  // namespace tavik
