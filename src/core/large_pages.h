#pragma once
// Large blocks of plane memory backed by 2 MiB pages where the kernel allows
// it (transparent huge pages): the first write of such a block then costs
// one page fault per 2 MiB instead of one per 4 KiB, which is most of the
// cost of opening a large picture. Only a hint; nothing changes where the
// kernel does not take it.
#include <cstddef>

namespace tavik {

// Call before the block is first written; blocks under 4 MiB are left alone.
void AdviseLargePages(void* block, size_t bytes);

}  // namespace tavik
