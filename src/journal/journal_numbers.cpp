#include "journal/journal_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tavik {

namespace {

constexpr size_t kLongest = 400;  // the longest fixed double, 1e308, has 309 digits

template <typename T>
char* Fixed(char* text, T value) {
  return std::to_chars(text, text + kLongest, value, std::chars_format::fixed).ptr;
}

}  // namespace

// A script reads every number as a double and then holds it as a float.
// Whole values (pixels, most often) are written as integers. Otherwise the
// float's shortest text is kept when it reads back so; else the shortest
// text of its value as a double, which reads back to exactly that double,
// hence that float.
void AppendJournalNumber(std::string& text, float value) {
  char buffer[kLongest];
  char* end;
  if (!std::isfinite(value)) {
    end = std::to_chars(buffer, buffer + kLongest, 0).ptr;
  } else if (value == 0) {
    end = std::to_chars(buffer, buffer + kLongest, std::signbit(value) ? -0.0 : 0.0).ptr;
  } else if (value == std::trunc(value) && std::fabs(value) < 16777216.0f) {
    end = std::to_chars(buffer, buffer + kLongest, static_cast<int32_t>(value)).ptr;
  } else {
    end = Fixed(buffer, value);
    *end = '\0';
    if (static_cast<float>(std::strtod(buffer, nullptr)) != value)
      end = Fixed(buffer, static_cast<double>(value));
  }
  text.append(buffer, end);
}

std::string JournalNumber(float value) {
  std::string text;
  AppendJournalNumber(text, value);
  return text;
}

std::string JournalNumber(double value) {
  char buffer[kLongest];
  return std::isfinite(value) ? std::string(buffer, Fixed(buffer, value)) : "0";
}

}  // namespace tavik
