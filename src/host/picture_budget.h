#pragma once
// The largest picture the program takes in: 128 Mi pixels (512 MiB as 32-bit
// pixels, 384 MiB as three colour planes) and no side over 32768. Checked from
// a picture's header before any pixel is decoded, and for every size the
// program is asked to make.
#include <cstdint>
#include <string>

#include "core/run_error.h"

namespace tavik {

constexpr int64_t kMaxPicturePixels = int64_t{128} << 20;
constexpr int64_t kMaxPictureSide = 32768;

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Raises a RunError naming the size and the budget unless the size is
// allowed; `what` names the picture in the message.
inline void CheckPictureSize(int64_t width, int64_t height, const std::string& what) {
  if (PictureSizeAllowed(width, height)) return;
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0)
    throw RunError(errors::InvalidCall, what + ": a size of " + size + " pixels is empty");
  throw RunError(errors::OutOfMemory,
                 what + " is " + size + " pixels, more than this program takes in: at most " +
                     std::to_string(kMaxPicturePixels) + " pixels (128 Mi) and sides up to " +
                     std::to_string(kMaxPictureSide));
}

}  // namespace tavik
