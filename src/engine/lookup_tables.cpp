#include "engine/lookup_tables.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/run_error.h"
#include "engine/blend_modes.h"

namespace tavik {

namespace {

// Row 0 (Water brush, Gel brush): a steep rise to 250 at coverage 54..56,
// then a slow fall to 82, so lightly covered edges take the most paint.
constexpr std::array<uint8_t, 256> kSoftEdgeProfile = {
    0,   5,   9,   14,  19,  24,  28,  33,  38,  42,  47,  52,  57,  61,  66,  71,   //
    76,  80,  85,  90,  94,  99,  104, 109, 113, 118, 123, 128, 132, 137, 142, 146,  //
    151, 156, 161, 165, 170, 175, 179, 184, 189, 194, 198, 203, 208, 212, 217, 222,  //
    227, 231, 236, 241, 245, 248, 250, 250, 250, 249, 247, 245, 243, 241, 239, 238,  //
    236, 234, 232, 230, 228, 226, 224, 222, 220, 218, 216, 214, 212, 210, 208, 207,  //
    205, 203, 201, 199, 197, 195, 193, 192, 190, 189, 188, 186, 185, 184, 183, 182,  //
    181, 180, 178, 177, 176, 175, 174, 173, 172, 170, 169, 168, 167, 166, 165, 164,  //
    162, 161, 160, 159, 158, 157, 155, 154, 153, 152, 151, 150, 149, 147, 146, 145,  //
    144, 143, 142, 141, 139, 138, 137, 136, 135, 134, 133, 131, 130, 129, 128, 128,  //
    127, 127, 126, 126, 126, 125, 125, 124, 124, 124, 123, 123, 122, 122, 121, 121,  //
    121, 120, 120, 119, 119, 119, 118, 118, 117, 117, 117, 116, 116, 115, 115, 115,  //
    114, 114, 113, 113, 113, 112, 112, 111, 111, 110, 110, 110, 109, 109, 108, 108,  //
    108, 107, 107, 106, 106, 106, 105, 105, 104, 104, 104, 103, 103, 102, 102, 102,  //
    101, 101, 100, 100, 100, 99,  99,  98,  98,  97,  97,  97,  96,  96,  95,  95,   //
    95,  94,  94,  93,  93,  93,  92,  92,  91,  91,  91,  90,  90,  89,  89,  89,   //
    88,  88,  87,  87,  86,  86,  86,  85,  85,  84,  84,  84,  83,  83,  82,  82,   //
};

// Row 1 (Ink): rises about twice as fast as the coverage, 255 at 125..130,
// and 254 from coverage 131 on.
constexpr int kInkRisingEntries = 131;
constexpr std::array<uint8_t, kInkRisingEntries> kInkProfileRise = {
    0,   0,   2,   4,   6,   8,   11,  13,  15,  17,  19,  21,  23,  26,  28,  30,   //
    32,  34,  36,  38,  40,  42,  45,  47,  49,  51,  53,  55,  57,  60,  62,  64,   //
    66,  68,  70,  72,  74,  76,  79,  81,  83,  85,  87,  89,  91,  94,  96,  98,   //
    100, 102, 104, 106, 108, 110, 113, 115, 117, 119, 121, 123, 125, 128, 130, 132,  //
    134, 136, 138, 140, 142, 144, 147, 149, 151, 153, 155, 157, 159, 162, 164, 166,  //
    168, 170, 172, 174, 176, 178, 181, 183, 185, 187, 189, 191, 193, 196, 198, 200,  //
    202, 204, 206, 208, 210, 212, 215, 217, 219, 221, 223, 225, 227, 230, 232, 234,  //
    236, 238, 240, 242, 244, 246, 248, 249, 251, 252, 253, 254, 254, 255, 255, 255,  //
    255, 255, 255,                                                                   //
};
constexpr uint8_t kInkPlateau = 254;

std::vector<uint8_t> AllocateBlendTable() {
  try {
    return std::vector<uint8_t>(static_cast<size_t>(kTableBlendModes) * 65536);
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
}

// 255 p / b limited to 255, rounded half to even, in integer arithmetic;
// b = 0 gives 255.
uint8_t Divide(int b, int p) {
  if (p >= b) return 255;  // also covers b = 0
  const int numerator = 255 * p;
  const int quotient = numerator / b;
  const int twiceRemainder = 2 * (numerator % b);
  const bool up = twiceRemainder > b || (twiceRemainder == b && (quotient & 1));
  return static_cast<uint8_t>(quotient + (up ? 1 : 0));
}

// b + p - b p / 255 rounded to nearest. Its fraction is k / 255, never a
// half, so adding 127 before the division rounds it.
uint8_t Screen(int b, int p) { return static_cast<uint8_t>((255 * (b + p) - b * p + 127) / 255); }

// Fills one layer from a rule of (base, paint).
template <class Rule>
void FillLayer(uint8_t* layer, Rule rule) {
  for (int b = 0; b < 256; ++b)
    for (int p = 0; p < 256; ++p) layer[b * 256 + p] = static_cast<uint8_t>(rule(b, p));
}

}  // namespace

void BuildProfileTable(LookupTables& tables) {
  std::copy(kSoftEdgeProfile.begin(), kSoftEdgeProfile.end(), tables.ProfileTable.begin());
  uint8_t* ink = tables.ProfileTable.data() + 256;
  std::copy(kInkProfileRise.begin(), kInkProfileRise.end(), ink);
  std::fill(ink + kInkRisingEntries, ink + 256, kInkPlateau);
}

void BuildBlendTable(LookupTables& tables) {
  std::vector<uint8_t> table = AllocateBlendTable();
  auto layer = [&](int32_t blendMode) { return table.data() + (blendMode - 1) * 65536; };
  FillLayer(layer(1), [](int b, int p) { return std::min(b + p, 255); });  // Add
  FillLayer(layer(2), [](int b, int p) { return std::max(b - p, 0); });    // Subtract
  FillLayer(layer(3), [](int b, int p) { return b * p / 255; });           // Multiply truncates
  FillLayer(layer(4), Divide);
  FillLayer(layer(5), Screen);
  FillLayer(layer(6), [](int b, int p) { return std::max(b, p); });  // Greater than
  FillLayer(layer(7), [](int b, int p) { return std::min(b, p); });  // Less than
  FillLayer(layer(8), [](int b, int p) { return b & p; });
  FillLayer(layer(9), [](int b, int p) { return b | p; });
  FillLayer(layer(10), [](int b, int p) { return b ^ p; });
  tables.BlendTable = std::move(table);
}

}  // namespace tavik
