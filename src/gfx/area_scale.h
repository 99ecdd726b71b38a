#pragma once
// A picture's planes scaled into a frame of bytes by area average: each
// frame pixel is the mean of the picture pixels under it, each weighted by
// how much of it the frame pixel covers. Any part of the frame can be made
// again on its own, exactly as the whole would be, so a change in the
// picture remakes only the frame pixels over it.
#include <array>
#include <cstdint>
#include <vector>

#include "core/pixel_rect.h"
#include "core/plane.h"

namespace tavik {

// Rows of pixels, each red, green, blue and, with 4 channels, alpha.
struct FrameBytes {
  int32_t width = 0, height = 0;
  int channels = 3;
  std::vector<uint8_t> bytes;  // rows width * channels apart

  FrameBytes() = default;
  FrameBytes(int32_t w, int32_t h, int channelCount)
      : width(w),
        height(h),
        channels(channelCount),
        bytes(size_t(w) * size_t(h) * size_t(channelCount)) {}
  uint8_t* Row(int32_t y) { return bytes.data() + size_t(y) * size_t(width) * size_t(channels); }
  const uint8_t* Row(int32_t y) const {
    return bytes.data() + size_t(y) * size_t(width) * size_t(channels);
  }
};

// The planes a frame is made from: red, green, blue, and alpha or null.
using FramePlanes = std::array<const Plane*, 4>;

class AreaScale {
 public:
  // From a picture of one size to a frame of another (each at least 1).
  AreaScale(int32_t pictureWidth, int32_t pictureHeight, int32_t frameWidth, int32_t frameHeight);

  // The frame pixels that the picture pixels in `changed` reach, with one
  // more frame pixel all round, inside the frame.
  PixelRect FrameRectOf(const PixelRect& changed) const;

  // Makes the frame pixels in `rect` from the planes; true when any of them
  // changed. A frame of 4 channels takes the alpha as it is (averaged as
  // the colours are); one of 3 lays the picture over white.
  bool Remake(const FramePlanes& planes, const PixelRect& rect, FrameBytes& frame) const;

 private:
  // The picture pixels under one frame pixel along an axis: from `first`,
  // `count` of them, with weights (in 256ths of a pixel) summing to `total`.
  struct Span {
    int32_t first = 0, count = 0;
    uint32_t offset = 0;  // into weights_
    uint32_t total = 0;
  };
  static std::vector<Span> Spans(int32_t from, int32_t to, std::vector<uint32_t>& weights);
  void RowSums(const FramePlanes& planes, int32_t y, const PixelRect& rect,
               std::vector<uint64_t>& sums) const;

  int32_t pictureWidth_, pictureHeight_, frameWidth_, frameHeight_;
  std::vector<uint32_t> columnWeights_, rowWeights_;
  std::vector<Span> columns_, rows_;
};

// The size of a frame fitting a picture into a box: as large as the
// picture, or smaller to fit, keeping its shape; `even` rounds each side
// down to an even number (at least 2), as a video's colour planes need.
struct FrameSize {
  int32_t width = 0, height = 0;
};
FrameSize FitFrame(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth, int32_t boxHeight,
                   bool even);

}  // namespace tavik
