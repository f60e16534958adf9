#pragma once

#include <cstdint>

// The C library keeps memory that the program freed for later use, in one heap per thread
// that allocated it. These hand it back to the system when that is worth it.
namespace Heap {

// Gives back every freed page the heaps hold.
void giveBackFreed();
// Gives back freed pages only when the heaps hold more than `bytes` of freed memory: memory
// that is about to be used again stays.
void giveBackFreedOver(std::uint64_t bytes);

}  // namespace Heap
