#pragma once

#include <cstdint>

// The C library keeps memory that the program freed for later use, in one heap per thread
// that allocated it. These hand it back to the system when that is worth it.
namespace Heap {

// Called once at the start: the heaps keep what the program frees for its next use, and
// only the calls below hand memory back. By itself the C library hands back any freed
// stretch over 128 KB at a heap's end and maps each large block afresh, so that a second
// reading of the same size pays for every page anew (on some machines that costs more than
// the reading itself). Here blocks up to 32 MB come from the heaps and a heap keeps up to
// 64 MB freed at its end; a worker gives back more than that when it ends. Small blocks freed
// are merged with their free neighbours at once rather than parked in fast bins.
void keepFreedForReuse();

// Gives back every freed page the heaps hold.
void giveBackFreed();
// Gives back freed pages only when the heaps hold more than `bytes` of freed memory: memory
// that is about to be used again stays.
void giveBackFreedOver(std::uint64_t bytes);

}  // namespace Heap
