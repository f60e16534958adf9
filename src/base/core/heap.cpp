#include "core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Heap {

void keepFreedForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // No fast bins: a small block freed is merged with its free neighbours at once. With them,
    // letting go of a box's records (a hundred thousand small blocks in a row) kept stopping
    // to sweep every fast bin into the merged space, and took twice as long; the per-thread
    // caches still serve the blocks freed and taken again soon.
    mallopt(M_MXFAST, 0);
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
