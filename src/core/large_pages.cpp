#include "core/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tavik {

void AdviseLargePages(void* block, size_t bytes) {
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  if (!block || bytes < 2 * kLargePage) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace tavik
