#pragma once
// The host's wallpaper, loaded once with the palette and kept for the run in
// the palette's hidden picture holder Image1.
#include <QImage>
#include <cstdint>
#include <string>

namespace tavik {

class HostApp;

// A picture, or none. A picture of width or height 0 is none: the tiling
// steps by the picture's size.
class WallpaperImage {
 public:
  bool HasPicture() const { return !picture_.isNull(); }
  const QImage& Picture() const { return picture_; }
  // The tile size in pixels; 0 when there is no picture.
  int32_t Width() const { return picture_.width(); }
  int32_t Height() const { return picture_.height(); }

  void SetPicture(const QImage& picture);
  void Clear() { picture_ = QImage(); }

 private:
  QImage picture_;  // null, or at least 1 x 1, in a format drawn without conversion
};

// Asks the host for its wallpaper file name and loads that picture into
// Image1. Any failure leaves Image1 without a picture, silently: a failing
// host, an empty name, a missing or unreadable file, a file that is not a
// regular file (a FIFO is refused, never opened), a picture over the budget
// or of size 0. Returns why there is no picture, for whoever wants to know,
// or "" when one was loaded.
std::string LoadWallpaper(HostApp& host, WallpaperImage& Image1);

}  // namespace tavik
