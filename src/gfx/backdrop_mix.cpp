/*
 * Converts 8-bit stored values to linear light through a table built once, and back by searching
 * the midpoints between neighbouring entries. MixLayer blends a layer's pixel with the pixel under
 * it. Normal uses the usual over operation on the two alphas; other modes use Blend and then an
 * opacity-weighted mix that keeps the under pixel's alpha. ShownPixel reads the backdrop's planes
 * at one index, mixes the layer with the under side or alone, and then lays the over side on top.
 */
#include "gfx/backdrop_mix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavik {

namespace {

double Decode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

struct LinearTables {
  std::array<float, 256> linear;
  // The linear value half way between stored k and k + 1.
  std::array<float, 255> between;
  // between[k] is the linear value of stored k + 0.5, so converting back rounds to the nearest
  // stored value, not the nearest linear one.
  LinearTables() {
    for (int k = 0; k < 256; ++k) linear[size_t(k)] = float(Decode(k / 255.0));
    for (int k = 0; k < 255; ++k) between[size_t(k)] = float(Decode((k + 0.5) / 255.0));
  }
};

const LinearTables& Tables() {
  // Built once on first use; since C++11 a function-local static is initialised in a thread-safe
  // way.
  static const LinearTables tables;
  return tables;
}

uint8_t Stored8(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A blend of the layer's value l over the value u under it, both 0 to 1 in
// the mode's own space.
float Blend(LayerMix mix, float u, float l) {
  switch (mix) {
    case LayerMix::Normal: return l;
    case LayerMix::Multiply: return u * l;
    case LayerMix::Screen: return 1 - (1 - u) * (1 - l);
    case LayerMix::Overlay: return u < 0.5f ? 2 * u * l : 1 - 2 * (1 - u) * (1 - l);
    case LayerMix::HardLight: return l <= 0.5f ? 2 * u * l : 1 - 2 * (1 - u) * (1 - l);
    case LayerMix::Difference: return std::fabs(u - l);
    case LayerMix::Addition: return std::min(u + l, 1.0f);
    case LayerMix::Subtract: return std::max(u - l, 0.0f);
    case LayerMix::DarkenOnly: return std::min(u, l);
    case LayerMix::LightenOnly: return std::max(u, l);
  }
  return l;
}

bool MixesStoredValues(LayerMix mix) {
  return mix == LayerMix::Screen || mix == LayerMix::Overlay || mix == LayerMix::HardLight ||
         mix == LayerMix::Difference;
}

// One channel: the blend in its space, then la of it over the value under
// it in the composite's space; the result in that space.
float MixChannel(uint8_t under, uint8_t layer, const LayerLook& look, float la) {
  const auto value = [&look](uint8_t v) { return look.legacy ? v / 255.0f : LinearOf(v); };
  float blended;
  if (!look.legacy && MixesStoredValues(look.mix)) {
    const float stored = Blend(look.mix, under / 255.0f, layer / 255.0f);
    // These modes blend the stored values, round to 8 bits and only then go to linear, so the
    // opacity mix below still happens in linear light.
    blended = LinearOf(Stored8(stored));
  } else {
    blended = Blend(look.mix, value(under), value(layer));
  }
  return la * blended + (1 - la) * value(under);
}

// Normal over what is under it: colours weighted by their alphas.
Rgba8 NormalUnion(Rgba8 layer, Rgba8 under, const LayerLook& look, float la) {
  const float ua = under.a / 255.0f;
  // The alpha of the two together. Colours are weighted by la and by what the layer leaves of the
  // under alpha: la 0.5 over an opaque under pixel gives alpha 1 and the mean of the two colours.
  const float alpha = la + ua * (1 - la);
  // When neither side shows anything the result is all zeros, which also avoids dividing by zero.
  if (alpha <= 0) return {};
  const auto channel = [&](uint8_t u, uint8_t l) {
    const auto value = [&look](uint8_t v) { return look.legacy ? v / 255.0f : LinearOf(v); };
    const float mixed = (la * value(l) + (1 - la) * ua * value(u)) / alpha;
    return look.legacy ? Stored8(mixed) : StoredOf(mixed);
  };
  return {channel(under.r, layer.r), channel(under.g, layer.g), channel(under.b, layer.b),
          Stored8(alpha)};
}

}  // namespace

float LinearOf(uint8_t stored) { return Tables().linear[stored]; }

uint8_t StoredOf(float linear) {
  const auto& between = Tables().between;
  // The count of midpoints not above linear is the stored value: anything below between[0] gives
  // 0, and anything at or above between[254] gives 255.
  return uint8_t(std::upper_bound(between.begin(), between.end(), linear) - between.begin());
}

Rgba8 MixLayer(Rgba8 layer, Rgba8 under, const LayerLook& look) {
  const float la = layer.a / 255.0f * std::clamp(look.opacity, 0.0f, 1.0f);
  if (look.mix == LayerMix::Normal) return NormalUnion(layer, under, look, la);
  // Modes other than Normal show only where something is under them, and the result keeps the
  // under alpha.
  if (under.a == 0) return under;
  const auto channel = [&](uint8_t u, uint8_t l) {
    const float mixed = MixChannel(u, l, look, la);
    return look.legacy ? Stored8(mixed) : StoredOf(mixed);
  };
  return {channel(under.r, layer.r), channel(under.g, layer.g), channel(under.b, layer.b), under.a};
}

Rgba8 ShownPixel(Rgba8 layer, const Backdrop& backdrop, size_t at) {
  const auto pixel = [at](const std::array<Plane, 4>& side) {
    return Rgba8{side[0].bytes[at], side[1].bytes[at], side[2].bytes[at],
                 side[3].Empty() ? uint8_t(255) : side[3].bytes[at]};
  };
  Rgba8 shown;
  if (backdrop.HasUnder()) {
    shown = MixLayer(layer, pixel(backdrop.under), backdrop.look);
  } else {
    // Without an under side, the layer is mixed as Normal over a fully transparent pixel, keeping
    // its legacy flag and opacity.
    const LayerLook alone{LayerMix::Normal, backdrop.look.legacy, backdrop.look.opacity};
    shown = MixLayer(layer, {}, alone);
  }
  if (backdrop.HasOver()) shown = MixLayer(pixel(backdrop.over), shown, LayerLook{});
  return shown;
}

}  // namespace tavik
