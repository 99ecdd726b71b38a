/*
 * Checks the built lookup tables against values and formulas worked out apart from the builder.
 * Two brush-profile rows are compared with listed values, and every entry of the ten blend layers
 * with a floating-point formula. Blend mode L + 1 is held as the 256 x 256 layer L of one flat
 * array, indexed by base b and then paint p, giving 10 * 65536 = 655360 entries. Multiply floors;
 * Divide and Screen use nearbyint, which rounds to nearest with halves to even in the default
 * rounding mode.
 */
#include "engine/lookup_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/blend_modes.h"

namespace tavik {

namespace {

// The two profile rows as listed for the brush profiles, one line per 16
// coverages.
// clang-format off
constexpr std::array<int, 256> kListedSoftEdgeRow = {
    0,   5,   9,   14,  19,  24,  28,  33,  38,  42,  47,  52,  57,  61,  66,  71,
    76,  80,  85,  90,  94,  99,  104, 109, 113, 118, 123, 128, 132, 137, 142, 146,
    151, 156, 161, 165, 170, 175, 179, 184, 189, 194, 198, 203, 208, 212, 217, 222,
    227, 231, 236, 241, 245, 248, 250, 250, 250, 249, 247, 245, 243, 241, 239, 238,
    236, 234, 232, 230, 228, 226, 224, 222, 220, 218, 216, 214, 212, 210, 208, 207,
    205, 203, 201, 199, 197, 195, 193, 192, 190, 189, 188, 186, 185, 184, 183, 182,
    181, 180, 178, 177, 176, 175, 174, 173, 172, 170, 169, 168, 167, 166, 165, 164,
    162, 161, 160, 159, 158, 157, 155, 154, 153, 152, 151, 150, 149, 147, 146, 145,
    144, 143, 142, 141, 139, 138, 137, 136, 135, 134, 133, 131, 130, 129, 128, 128,
    127, 127, 126, 126, 126, 125, 125, 124, 124, 124, 123, 123, 122, 122, 121, 121,
    121, 120, 120, 119, 119, 119, 118, 118, 117, 117, 117, 116, 116, 115, 115, 115,
    114, 114, 113, 113, 113, 112, 112, 111, 111, 110, 110, 110, 109, 109, 108, 108,
    108, 107, 107, 106, 106, 106, 105, 105, 104, 104, 104, 103, 103, 102, 102, 102,
    101, 101, 100, 100, 100, 99,  99,  98,  98,  97,  97,  97,  96,  96,  95,  95,
    95,  94,  94,  93,  93,  93,  92,  92,  91,  91,  91,  90,  90,  89,  89,  89,
    88,  88,  87,  87,  86,  86,  86,  85,  85,  84,  84,  84,  83,  83,  82,  82,
};

// Lines 0 to 128 of the ink row; every later entry is 254.
constexpr std::array<int, 144> kListedInkRowStart = {
    0,   0,   2,   4,   6,   8,   11,  13,  15,  17,  19,  21,  23,  26,  28,  30,
    32,  34,  36,  38,  40,  42,  45,  47,  49,  51,  53,  55,  57,  60,  62,  64,
    66,  68,  70,  72,  74,  76,  79,  81,  83,  85,  87,  89,  91,  94,  96,  98,
    100, 102, 104, 106, 108, 110, 113, 115, 117, 119, 121, 123, 125, 128, 130, 132,
    134, 136, 138, 140, 142, 144, 147, 149, 151, 153, 155, 157, 159, 162, 164, 166,
    168, 170, 172, 174, 176, 178, 181, 183, 185, 187, 189, 191, 193, 196, 198, 200,
    202, 204, 206, 208, 210, 212, 215, 217, 219, 221, 223, 225, 227, 230, 232, 234,
    236, 238, 240, 242, 244, 246, 248, 249, 251, 252, 253, 254, 254, 255, 255, 255,
    255, 255, 255, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,
};
// clang-format on

TEST(ProfileTableTest, RowsHoldTheListedValues) {
  LookupTables tables;
  BuildProfileTable(tables);
  // Rows are numbered from 1. Row 1 is checked as the soft-edge row and row 2 as the ink row.
  const uint8_t* soft = tables.ProfileRow(1);
  const uint8_t* ink = tables.ProfileRow(2);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(soft[c], kListedSoftEdgeRow[c]) << "soft-edge row, coverage " << c;
    const int inkExpected = c < 144 ? kListedInkRowStart[c] : 254;
    EXPECT_EQ(ink[c], inkExpected) << "ink row, coverage " << c;
  }
}

// The blend formulas in floating point, written from their definitions
// independently of the integer arithmetic of the builder.
using BlendFormula = double (*)(double b, double p);

struct BlendCase {
  int32_t blendMode;
  BlendFormula formula;
};

// Divide gives 255 when the base is 0 and otherwise caps p / b * 255 at 255. Modes 8 to 10 are
// bitwise And, Or and Xor on the byte values.
constexpr BlendCase kBlendCases[] = {
    {1, [](double b, double p) { return std::min(b + p, 255.0); }},
    {2, [](double b, double p) { return std::max(b - p, 0.0); }},
    {3, [](double b, double p) { return std::floor(b * p / 255); }},
    {4, [](double b,
           double p) { return b == 0 ? 255 : std::nearbyint(std::min(p / b * 255, 255.0)); }},
    {5, [](double b, double p) { return std::nearbyint((255 - p) / 255 * b + p); }},
    {6, [](double b, double p) { return std::max(b, p); }},
    {7, [](double b, double p) { return std::min(b, p); }},
    {8, [](double b, double p) { return double(int(b) & int(p)); }},
    {9, [](double b, double p) { return double(int(b) | int(p)); }},
    {10, [](double b, double p) { return double(int(b) ^ int(p)); }},
};

class BlendTableTest : public ::testing::Test {
 protected:
  // Built once for the whole suite; every test only reads it.
  static void SetUpTestSuite() { BuildBlendTable(tables_); }
  // Within a mode's layer, each base value b has one 256-entry row, and p picks the entry in it.
  static uint8_t Entry(int32_t mode, int b, int p) { return tables_.BlendLayer(mode)[b * 256 + p]; }
  static LookupTables tables_;
};
LookupTables BlendTableTest::tables_;

TEST_F(BlendTableTest, EveryEntryFollowsItsFormula) {
  ASSERT_EQ(tables_.BlendTable.size(), 655360u);
  // Keeps the cases in step with the number of table modes, so a mode added to the table cannot go
  // unchecked.
  static_assert(std::size(kBlendCases) == kTableBlendModes);
  for (const BlendCase& mode : kBlendCases) {
    int mismatches = 0;
    for (int b = 0; b < 256; ++b)
      for (int p = 0; p < 256; ++p)
        if (Entry(mode.blendMode, b, p) != mode.formula(b, p) && ++mismatches <= 3)
          ADD_FAILURE() << kBlendModes[mode.blendMode].menuCaption << " b=" << b << " p=" << p
                        << ": " << int(Entry(mode.blendMode, b, p)) << " vs " << mode.formula(b, p);
    EXPECT_EQ(mismatches, 0) << kBlendModes[mode.blendMode].menuCaption;
  }
}

// Add: 200 + 100 = 300, capped at 255.
TEST_F(BlendTableTest, LayerLSitsAtItsPlaceInOneArray) {
  // Entry (L, b, p) at (L * 256 + b) * 256 + p serves BlendMode L + 1.
  EXPECT_EQ(tables_.BlendTable[(0 * 256 + 200) * 256 + 100], 255);  // Add
  // 200 * 100 / 255 = 78.4, truncated to 78.
  EXPECT_EQ(tables_.BlendTable[(2 * 256 + 200) * 256 + 100], 78);   // Multiply
  // 12 ^ 10 is 0b1100 ^ 0b1010 = 0b0110 = 6.
  EXPECT_EQ(tables_.BlendTable[(9 * 256 + 12) * 256 + 10], 6);      // Xor
}

TEST_F(BlendTableTest, MultiplyTruncatesAndDivideRoundsHalfToEven) {
  EXPECT_EQ(Entry(3, 200, 100), 78);
  // 128 * 128 / 255 = 64.25, truncated to 64.
  EXPECT_EQ(Entry(3, 128, 128), 64);
  int differsFromRounding = 0;
  for (int b = 0; b < 256; ++b)
    for (int p = 0; p < 256; ++p)
      if (Entry(3, b, p) != std::nearbyint(b * p / 255.0)) ++differsFromRounding;
  EXPECT_EQ(differsFromRounding, 31770);

  // Halves go to the even neighbour: 1 / 2 * 255 = 127.5 gives 128, 1 / 6 * 255 = 42.5 gives 42,
  // and 3 / 10 * 255 = 76.5 gives 76.
  EXPECT_EQ(Entry(4, 2, 1), 128);    // 127.5
  EXPECT_EQ(Entry(4, 6, 1), 42);     // 42.5
  EXPECT_EQ(Entry(4, 10, 3), 76);    // 76.5
  EXPECT_EQ(Entry(4, 3, 200), 255);  // limited
  for (int p = 0; p < 256; ++p) EXPECT_EQ(Entry(4, 0, p), 255) << "p=" << p;
  EXPECT_EQ(Entry(4, 200, 100), 128);  // the base is the divisor: 127.5
  // 200 / 100 * 255 = 510, capped at 255.
  EXPECT_EQ(Entry(4, 100, 200), 255);
}

TEST_F(BlendTableTest, ScreenIsSymmetric) {
  // Screen, b + p - b * p / 255, reads the same with b and p swapped, so only pairs with p < b are
  // compared.
  for (int b = 0; b < 256; ++b)
    for (int p = 0; p < b; ++p) ASSERT_EQ(Entry(5, b, p), Entry(5, p, b)) << b << "," << p;
}

}  // namespace

}  // namespace tavik
