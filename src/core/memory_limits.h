#pragma once
// How much memory this process can have: the least of the machine's
// physical memory, the memory limit of its control group and its address
// space limit (RLIMIT_AS). Whatever cannot be learnt does not limit.
#include <cstddef>
#include <optional>

namespace tavik {

struct MemoryLimits {
  std::optional<size_t> physical, controlGroup, addressSpace;
};

MemoryLimits ReadMemoryLimits();

// The least of the limits that are known; `unknown` when none is.
size_t UsableMemory(const MemoryLimits& limits, size_t unknown);

}  // namespace tavik
