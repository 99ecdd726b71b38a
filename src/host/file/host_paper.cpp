/*
 * HostPaper keeps one of three paper sources, and Width, Height and PaperPlane each switch on it.
 * A grain is made once when chosen. A file goes through PictureCache on every call, so its size
 * and grey plane follow the file as it is then.
 */
#include "host/file/host_paper.h"

#include "host/image_planes.h"
#include "host/paper_grain.h"

namespace tavik {

HostPaper::HostPaper() { UseGrain(kDefaultPaperSide, kDefaultPaperSide, kDefaultPaperSeed); }

void HostPaper::UseGrain(int32_t width, int32_t height, uint64_t seed) {
  grain_ = MakePaperGrain(width, height, seed);
  source_ = Source::Grain;
}

void HostPaper::UseFile(const std::string& path) {
  path_ = path;
  // Drops whatever was cached for an earlier path, so the next read takes the new file.
  file_.Forget();
  source_ = Source::File;
}

void HostPaper::UseNone() { source_ = Source::None; }

int32_t HostPaper::Width() {
  switch (source_) {
    case Source::Grain: return grain_.width;
    case Source::File: return file_.Read(path_).image.width();
    case Source::None: return 0;
  }
  // Only reached for a value outside the three sources.
  return 0;
}

int32_t HostPaper::Height() {
  switch (source_) {
    case Source::Grain: return grain_.height;
    case Source::File: return file_.Read(path_).image.height();
    case Source::None: return 0;
  }
  return 0;
}

Plane HostPaper::PaperPlane() {
  switch (source_) {
    case Source::Grain: return grain_;
    case Source::File: return GreyPlane(file_.Read(path_).image);
    case Source::None: return Plane();
  }
  return Plane();
}

}  // namespace tavik
