#pragma once

#include <cstddef>

// Asks for memory not yet written to be backed by 2 MB pages where the system offers them
// on request (Linux): far fewer page faults when a large block is first filled (on a
// virtual machine the larger part of filling it) and fewer address-translation misses
// when it is read. Only the 2 MB pages lying wholly inside the block are asked for; blocks
// under `atLeast` bytes are left as they are. Only a hint: the memory is the same without.
namespace LargePages {

inline constexpr std::size_t kPageBytes = std::size_t(2) << 20;

void advise(void* start, std::size_t bytes, std::size_t atLeast = 8 * kPageBytes);

}  // namespace LargePages
