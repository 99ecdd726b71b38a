#include "journal/journal_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tavik {

// A script reads a number with strtod and holds a float as a float: the
// text must give back the same bits, and never use an exponent, which a
// script does not read.
TEST(JournalNumbers, FloatsComeBackExactly) {
  constexpr float kCases[] = {
      0.0f,    -0.0f,   1.0f,     0.5f, 0.1f,         -3.75f,      123.456787109375f, 1e-30f,
      FLT_MIN, FLT_MAX, -FLT_MAX, 0.2f, 0.300000012f, 16777217.0f, 1.0f / 3.0f,       6.0f};
  for (float value : kCases) {
    const std::string text = JournalNumber(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const float back = static_cast<float>(std::strtod(text.c_str(), nullptr));
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value))
        << value << " wrote " << text;
  }
  // Whole pixels and fractions of a power of two, as events carry, stay short.
  EXPECT_EQ(JournalNumber(12.0f), "12");
  EXPECT_EQ(JournalNumber(-3.75f), "-3.75");
  EXPECT_EQ(JournalNumber(0.29296875f), "0.29296875");
}

TEST(JournalNumbers, DoublesComeBackExactly) {
  for (double value : {0.0, 12.5, 1.0 / 3.0, 1e-300, 255.0, -7.25}) {
    const std::string text = JournalNumber(value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(JournalNumber(std::numeric_limits<double>::infinity()), "0");
}

}  // namespace tavik
