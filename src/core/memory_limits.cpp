#include "core/memory_limits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace tavik {

namespace {

// The least of the limits seen so far and limit, where either is known.
void KeepLeast(std::optional<size_t>& least, std::optional<size_t> limit) {
  if (limit && (!least || *limit < *least)) least = limit;
}

std::optional<size_t> Physical() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  return static_cast<size_t>(pages) * static_cast<size_t>(pageSize);
}

std::optional<size_t> AddressSpace() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<size_t>(limit.rlim_cur);
}

// A number of bytes in a control-group file; "max" or a missing file is none.
std::optional<size_t> LimitIn(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  if (!(in >> word) || word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  try {
    return static_cast<size_t>(std::stoull(word));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The smallest memory.max of this process's unified control group and the
// groups above it (cgroup v2), or memory.limit_in_bytes of its v1 group.
std::optional<size_t> ControlGroup() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<size_t> least;
  const auto take = [&least](std::optional<size_t> limit) { KeepLeast(least, limit); };
  for (std::string line; std::getline(groups, line);) {
    const size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    if (controllers.empty()) {  // v2
      for (;;) {
        take(LimitIn("/sys/fs/cgroup" + path + "/memory.max"));
        if (path.empty() || path == "/") break;
        path = path.substr(0, path.rfind('/'));
      }
    } else if (controllers.find("memory") != std::string::npos) {
      take(LimitIn("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes"));
    }
  }
  return least;
}

}  // namespace

MemoryLimits ReadMemoryLimits() { return {Physical(), ControlGroup(), AddressSpace()}; }

size_t UsableMemory(const MemoryLimits& limits, size_t unknown) {
  std::optional<size_t> least;
  for (const std::optional<size_t>& limit :
       {limits.physical, limits.controlGroup, limits.addressSpace})
    KeepLeast(least, limit);
  return least.value_or(unknown);
}

}  // namespace tavik
