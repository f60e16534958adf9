#include "core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Heap {

void keepFreedForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void giveBackFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void giveBackFreedOver(std::uint64_t bytes) {
#if defined(__GLIBC__)
    // Free chunks of every heap of the process (mallinfo2 sums them over all arenas).
    if (std::uint64_t(mallinfo2().fordblks) > bytes) {
        malloc_trim(0);
    }
#else
    (void)bytes;
#endif
}

}  // namespace Heap
