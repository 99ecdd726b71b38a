#pragma once
// Where the file host's paper comes from: the built-in grain (the default,
// 256 x 256), a picture file's grey values, or nothing (0 x 0). A paper file
// is read when the paper is asked for, so a changed file is picked up.
#include <cstdint>
#include <string>

#include "core/plane.h"
#include "host/file/picture_cache.h"

namespace tavik {

class HostPaper {
 public:
  HostPaper();

  void UseGrain(int32_t width, int32_t height, uint64_t seed);
  void UseFile(const std::string& path);
  void UseNone();

  int32_t Width();
  int32_t Height();
  Plane PaperPlane();

 private:
  enum class Source { Grain, File, None };
  Source source_ = Source::Grain;
  Plane grain_;
  std::string path_;
  PictureCache file_;
};

}  // namespace tavik
