#include "core/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tavik {

void AdviseLargePages(void* block, size_t bytes) {
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  if (!block || bytes < 2 * kLargePage) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  // The aligned start is reached from the block itself, not made from a number.
  if (end > begin) madvise(static_cast<char*>(block) + (begin - start), end - begin, MADV_HUGEPAGE);
}

}  // namespace tavik
