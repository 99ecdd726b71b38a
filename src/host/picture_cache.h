#pragma once
// The picture of one file as it is on disk now, decoded again only when the
// file's stamp shows that it changed: the three channel fetches of one
// image read the file once.
#include <optional>
#include <string>

#include "host/picture_file.h"

namespace tavik {

class PictureCache {
 public:
  // The picture at path, its image as decoded (depth and alpha as the file
  // has them). Raises as ReadPicture does. The reference holds until the next call.
  const Picture& read(const std::string& path);
  void forget() { picture_.reset(); }

 private:
  std::string path_;
  std::optional<Picture> picture_;
};

}  // namespace tavik
