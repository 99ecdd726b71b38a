#include "host/file/picture_cache.h"

#include <utility>


namespace tavik {

bool PictureCache::holds(const std::string& path) const {
  if (!picture_ || path_ != path) return false;
  const std::optional<FileStamp> now = StampOf(path);
  return now && *now == picture_->stamp;
}

const Picture& PictureCache::read(const std::string& path) {
  if (holds(path) && !picture_->image.isNull()) return *picture_;
  forget();
  Picture picture = ReadPicture(path);
  path_ = path;
  size_ = picture.image.size();
  picture_ = std::move(picture);
  return *picture_;
}

QSize PictureCache::size(const std::string& path) {
  if (holds(path)) return size_;
  return read(path).image.size();
}

Plane PictureCache::channel(const std::string& path, Channel channel) {
  if (channel == Channel::Alpha) return ChannelPlane(read(path).image, channel);
  const size_t i = static_cast<size_t>(channel);
  if (!holds(path) || !colours_[i]) {
    std::array<Plane, 3> split = SplitColours(read(path).image);
    for (size_t c = 0; c < 3; ++c) colours_[c] = std::move(split[c]);
  }
  Plane plane = std::move(*colours_[i]);
  colours_[i].reset();
  if (!colours_[0] && !colours_[1] && !colours_[2]) picture_->image = QImage();
  return plane;
}

void PictureCache::remember(const std::string& path, const QImage& image,
                            const QByteArray& format, const QByteArray& bytes) {
  forget();
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) return;
  path_ = path;
  size_ = image.size();
  picture_ = Picture{image, format, *stamp, bytes};
}

void PictureCache::forget() {
  picture_.reset();
  for (auto& plane : colours_) plane.reset();
}

}  // namespace tavik
