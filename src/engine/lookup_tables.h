#pragma once
// The profile and blend tables, built once at start and only read after.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavik {

struct LookupTables {
  // Row r (BrushProfile r + 1) at r * 256 + coverage.
  std::array<uint8_t, 2 * 256> ProfileTable{};
  // Entry (layer L, base b, paint p) at (L * 256 + b) * 256 + p; layer L
  // serves BlendMode L + 1.
  std::vector<uint8_t> BlendTable;

  const uint8_t* ProfileRow(int32_t brushProfile) const {
    return ProfileTable.data() + (brushProfile - 1) * 256;
  }
  const uint8_t* BlendLayer(int32_t blendMode) const {
    return BlendTable.data() + static_cast<size_t>(blendMode - 1) * 65536;
  }
};

void BuildProfileTable(LookupTables& tables);
void BuildBlendTable(LookupTables& tables);

}  // namespace tavik
