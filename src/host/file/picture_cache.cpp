/*
 * Holds at most one file's picture, keyed by path and by the stamp taken when it was read or
 * remembered. Each query first calls Holds, which stamps the file again, so a file changed on disk
 * is decoded anew. Size and alpha are kept apart from the image, so they still answer after the
 * image has been let go. PlaneOf splits one decode into its planes and hands each one out only
 * once.
 */
#include "host/file/picture_cache.h"

#include <algorithm>
#include <utility>

namespace tavik {

bool PictureCache::Holds(const std::string& path) const {
  if (!picture_ || path_ != path) return false;
  const std::optional<FileStamp> now = StampOf(path);
  return now && *now == picture_->stamp;
}

const Picture& PictureCache::Read(const std::string& path) {
  // A picture that was remembered undecoded, or whose image was let go, has a null image, so it is
  // read again even though its stamp still matches.
  if (Holds(path) && !picture_->image.isNull()) return *picture_;
  Forget();
  Picture picture = ReadPicture(path);
  path_ = path;
  size_ = picture.image.size();
  alpha_ = picture.image.hasAlphaChannel();
  picture_ = std::move(picture);
  return *picture_;
}

bool PictureCache::HasAlpha(const std::string& path) {
  if (Holds(path)) return alpha_;
  return Read(path).image.hasAlphaChannel();
}

QSize PictureCache::Size(const std::string& path) {
  if (Holds(path)) return size_;
  return Read(path).image.size();
}

Plane PictureCache::PlaneOf(const std::string& path, Channel channel) {
  const size_t i = IndexOf(channel);
  if (!Holds(path) || !channels_[i]) {
    const QImage& image = Read(path).image;
    // A picture without alpha gets its alpha plane from ChannelPlane alone, leaving any colour
    // planes still waiting in channels_ untouched.
    if (channel == Channel::Alpha && !alpha_) return ChannelPlane(image, channel);
    std::array<Plane, 4> split = SplitChannels(image);
    for (size_t c = 0; c < 4; ++c)
      if (!split[c].Empty()) channels_[c] = std::move(split[c]);
  }
  Plane plane = std::move(*channels_[i]);
  channels_[i].reset();
  // When the last waiting plane leaves, the image is dropped. A later PlaneOf then finds no
  // channel and goes through Read, which decodes the file again because the image is null.
  if (std::none_of(channels_.begin(), channels_.end(), [](const auto& c) { return c.has_value(); }))
    picture_->image = QImage();
  return plane;
}

void PictureCache::Remember(const std::string& path, const QImage& image, const QByteArray& format,
                            const QByteArray& bytes) {
  RememberUndecoded(path, image.size(), image.hasAlphaChannel(), format, bytes);
  if (picture_) picture_->image = image;
}

void PictureCache::RememberUndecoded(const std::string& path, QSize size, bool alpha,
                                     const QByteArray& format, const QByteArray& bytes) {
  Forget();
  const std::optional<FileStamp> stamp = StampOf(path);
  // If the file cannot be stamped, the cache stays empty after Forget, so the next look reads the
  // file from disk.
  if (!stamp) return;
  path_ = path;
  size_ = size;
  alpha_ = alpha;
  picture_ = Picture{QImage(), format, *stamp, bytes};
}

void PictureCache::Forget() {
  picture_.reset();
  for (auto& plane : channels_) plane.reset();
}

}  // namespace tavik
