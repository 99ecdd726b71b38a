#include "app/journal_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tavik {

namespace {

template <typename T>
std::string Fixed(T value) {
  char text[400];  // the longest fixed double, 1e308, has 309 digits
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

}  // namespace

// A script reads every number as a double; the shortest float text is kept
// when it reads back to the same float, else the double's own shortest text.
std::string JournalNumber(float value) {
  if (!std::isfinite(value)) return "0";
  std::string text = Fixed(value);
  if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == value) return text;
  return Fixed(static_cast<double>(value));
}

std::string JournalNumber(double value) { return std::isfinite(value) ? Fixed(value) : "0"; }

}  // namespace tavik
