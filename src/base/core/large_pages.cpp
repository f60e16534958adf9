/*
 * Rounds a block's start up and its end down to 2 MB borders and passes what lies between to
 * madvise; does nothing off Linux.
 */
#include "core/large_pages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace LargePages {

void advise([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes,
            [[maybe_unused]] std::size_t atLeast) {
#ifdef __linux__
    if (bytes < atLeast) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + kPageBytes - 1) & ~std::uintptr_t(kPageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~std::uintptr_t(kPageBytes - 1);
    // A block from 1 MB to 3 MB gives 2 MB for both: no whole page, no call.
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
}

}  // namespace LargePages
