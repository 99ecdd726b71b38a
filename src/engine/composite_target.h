#pragma once
// Which planes a composite writes: the preview planes (shown as the stroke is
// drawn), the working planes (the image itself), or both.
#include <cstdint>

namespace tavik {

enum class CompositeTarget : int32_t { None = 0, Preview = 1, Image = 2, Both = 3 };

constexpr CompositeTarget PreviewTarget = CompositeTarget::Preview;
constexpr CompositeTarget ImageTarget = CompositeTarget::Image;

constexpr CompositeTarget operator|(CompositeTarget a, CompositeTarget b) {
  return static_cast<CompositeTarget>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// True when target writes the planes of want.
constexpr bool Writes(CompositeTarget target, CompositeTarget want) {
  return (static_cast<int32_t>(target) & static_cast<int32_t>(want)) != 0;
}

}  // namespace tavik
