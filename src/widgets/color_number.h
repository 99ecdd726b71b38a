#pragma once
// Colour numbers: 24 bits, red in bits 0-7, green 8-15, blue 16-23, the top
// byte 0.
#include <QColor>
#include <algorithm>
#include <cstdint>

namespace tavik {

// Each channel is held within 0..255.
inline int32_t ColorNumber(int red, int green, int blue) {
  return std::clamp(red, 0, 255) | std::clamp(green, 0, 255) << 8 | std::clamp(blue, 0, 255) << 16;
}

inline QColor ColorFromNumber(int32_t number) {
  return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

}  // namespace tavik
