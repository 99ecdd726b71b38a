/*
 * Serves the cached picture while the path and the file's stamp both match; otherwise decodes the
 * file again.
 */
#include "host/picture_cache.h"

namespace tavik {

const Picture& PictureCache::read(const std::string& path) {
  const std::optional<FileStamp> now = StampOf(path);
  if (picture_ && path_ == path && now && *now == picture_->stamp) return *picture_;
  // Dropped first, so a read that raises leaves nothing cached.
  picture_.reset();
  Picture picture = ReadPicture(path);
  path_ = path;
  picture_ = std::move(picture);
  return *picture_;
}

}  // namespace tavik
