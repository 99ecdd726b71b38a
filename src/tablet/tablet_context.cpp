/*
 * Holds one context's extents and converts packet coordinates. Output extents start equal to the
 * input extents, so a fresh context passes coordinates unchanged. SetOutputExtents only stages a
 * pair and Apply puts it in force.
 */
#include "tablet/tablet_context.h"

#include <cmath>
#include <limits>

#include "core/run_error.h"

namespace tavik {

namespace {

// value * output / input, rounded; false when it does not fit.
bool Scale(int32_t& value, int32_t output, int32_t input) {
  if (output == input) return true;
  if (input <= 0) return false;
  // Example: value 500, output 1000, input 2000 gives 250.
  const double scaled = std::nearbyint(double(value) * output / input);
  if (!(std::abs(scaled) <= std::numeric_limits<int32_t>::max())) return false;
  value = static_cast<int32_t>(scaled);
  return true;
}

}  // namespace

TabletContext::TabletContext(std::string name, int32_t handle, TabletExtents input)
    : name_(std::move(name)),
      handle_(handle),
      input_(input),
      output_(input),
      pendingOutput_(input) {}

void TabletContext::SetOutputExtents(int32_t x, int32_t y) {
  if (x < 0 || y < 0)
    throw RunError(errors::InvalidCall, "Tablet output extents cannot be negative");
  pendingOutput_ = {x, y};
}

bool TabletContext::ToOutputUnits(TabletPacket& packet) const {
  int32_t x = packet.X, y = packet.Y;
  // Working on copies leaves the packet untouched when either axis fails.
  if (!Scale(x, output_.x, input_.x) || !Scale(y, output_.y, input_.y)) return false;
  packet.X = x;
  packet.Y = y;
  return true;
}

}  // namespace tavik
