/*
 * Converts a layer's look to and from the words a journal keeps. The mix's name comes from a table
 * that must list the names in the same order as the LayerMix values, because an enum value is used
 * directly as the table index. A legacy mode adds a suffix to the name.
 */
#include "core/backdrop.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tavik {

namespace {

// Ten names, one per LayerMix value in the enum's order; adding a mix without its name here would
// read past the table.
constexpr const char* kMixNames[] = {"normal",       "multiply",  "screen",   "overlay",
                                     "difference",   "addition",  "subtract", "darken-only",
                                     "lighten-only", "hard-light"};
constexpr const char* kLegacy = "-legacy";

}  // namespace

std::string LayerMixName(const LayerLook& look) {
  return std::string(kMixNames[size_t(look.mix)]) + (look.legacy ? kLegacy : "");
}

std::optional<LayerLook> LayerLookNamed(const std::string& name, float opacity) {
  // A NaN opacity also fails this test and is refused.
  if (!(opacity >= 0 && opacity <= 1)) return std::nullopt;
  std::string base = name;
  const size_t legacyLength = std::char_traits<char>::length(kLegacy);
  // The suffix only counts after a non-empty base, so "-legacy" alone stays whole and then matches
  // no mix; "multiply-legacy" gives base "multiply", index 1, legacy true.
  const bool legacy = base.size() > legacyLength &&
                      base.compare(base.size() - legacyLength, legacyLength, kLegacy) == 0;
  if (legacy) base.resize(base.size() - legacyLength);
  const auto* found = std::find(std::begin(kMixNames), std::end(kMixNames), base);
  if (found == std::end(kMixNames)) return std::nullopt;
  return LayerLook{LayerMix(found - std::begin(kMixNames)), legacy, opacity};
}

}  // namespace tavik
