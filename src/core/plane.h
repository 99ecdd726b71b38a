#pragma once
// A byte plane, indexed (x, y) with x the column from the left and y the row
// from the top; x varies fastest in memory, so each row is contiguous.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavik {

struct Plane {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;

  Plane() = default;
  Plane(int32_t w, int32_t h, uint8_t fill = 0);

  uint8_t& At(int32_t x, int32_t y) { return bytes[Index(x, y)]; }
  uint8_t At(int32_t x, int32_t y) const { return bytes[Index(x, y)]; }
  uint8_t* Row(int32_t y) { return bytes.data() + Index(0, y); }
  const uint8_t* Row(int32_t y) const { return bytes.data() + Index(0, y); }
  uint8_t* Data() { return bytes.data(); }
  const uint8_t* Data() const { return bytes.data(); }
  bool Empty() const { return width <= 0 || height <= 0; }

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

// A copy of plane in memory taken with the large-page hint: a plain copy of
// a large plane faults its fresh memory in 4 KiB at a time.
Plane PlaneCopy(const Plane& plane);

}  // namespace tavik
