#pragma once
// An image held in memory only, as three colour planes.
#include "host/host_image.h"

namespace tavik {

class MemoryImage : public HostImage {
 public:
  // A width x height image of one colour; a size over the picture budget is
  // refused.
  MemoryImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue);

  QSize Size() override { return QSize(red_.width, red_.height); }
  std::optional<QSize> SizeIfReadable() override { return Size(); }
  Plane PlaneOf(Channel channel) override;
  bool HasAlpha() override { return false; }
  // An alpha plane is not kept: the image is opaque.
  void ReplaceColors(const Plane& red, const Plane& green, const Plane& blue,
                     const Plane* alpha = nullptr) override;
  void Resize(int32_t width, int32_t height) override;

 private:
  Plane red_, green_, blue_;
};

}  // namespace tavik
