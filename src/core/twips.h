#pragma once
// Window sizes and the screen are measured in twips, 1/1440 inch: 15 to a
// pixel at 96 dots per inch, which the program takes everywhere.
#include <cstdint>

namespace tavik {

constexpr int32_t kTwipsPerPixel = 15;

}  // namespace tavik
