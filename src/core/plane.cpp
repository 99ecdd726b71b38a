#include "core/plane.h"

#include <new>

#include "core/run_error.h"

namespace tavik {

Plane::Plane(int32_t w, int32_t h, uint8_t fill) : width(w), height(h) {
  if (w <= 0 || h <= 0) throw RunError(errors::OutOfMemory, "Out of memory");
  try {
    bytes.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
  } catch (const std::bad_alloc&) {
    throw RunError(errors::OutOfMemory, "Out of memory");
  }
}

}  // namespace tavik
