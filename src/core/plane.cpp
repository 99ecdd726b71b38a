/*
 * Makes planes and plane copies whose memory gets the large-page hint before its first write.
 * Failed allocations become the run's out-of-memory error.
 */
#include "core/plane.h"

#include <new>

#include "core/large_pages.h"
#include "core/run_error.h"

namespace tavik {

Plane::Plane(int32_t w, int32_t h, uint8_t fill) : width(w), height(h) {
  // A zero or negative size is refused as out of memory before anything is allocated.
  if (w <= 0 || h <= 0) throw RunError(errors::OutOfMemory, "Out of memory");
  try {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Reserving gives data() a block that assign has not yet touched, so the hint reaches the
    // pages before they fault in.
    bytes.reserve(n);  // not yet written: the hint comes first
    AdviseLargePages(bytes.data(), n);
    bytes.assign(n, fill);
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
}

Plane PlaneCopy(const Plane& plane) {
  Plane copy;
  copy.width = plane.width;
  copy.height = plane.height;
  try {
    // An empty source reserves nothing, and AdviseLargePages ignores a null or small block.
    copy.bytes.reserve(plane.bytes.size());  // not yet written: the hint comes first
    AdviseLargePages(copy.bytes.data(), plane.bytes.size());
    copy.bytes.assign(plane.bytes.begin(), plane.bytes.end());
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
  return copy;
}

}  // namespace tavik
