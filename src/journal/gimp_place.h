#pragma once
// Inside GIMP, the image and layer a run paints on, by GIMP's ids. GIMP
// gives ids afresh in each of its sessions: an image is the same one when
// its id and its name agree.
#include <cstdint>

namespace tavik {

struct GimpPlace {
  int32_t image = 0, layer = 0;  // 0: a run outside GIMP
  bool InGimp() const { return image > 0; }
};

}  // namespace tavik
