#include "core/off_thread.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/heap.h"

namespace OffThread {

namespace {
constexpr std::uint64_t kWorthGivingBack = std::uint64_t(64) << 20;
std::mutex mutex;
std::condition_variable allEnded;
int count = 0;
}  // namespace

namespace detail {

void started() {
    std::lock_guard<std::mutex> lock(mutex);
    ++count;
}

void releaseFreedMemory() {
    // The C library gives each thread its own heap and keeps what a thread frees there for
    // later: a worker that read and dropped a large answer left the window's process holding
    // hundreds of megabytes. What a worker's reading keeps (the store's warm boxes) is in use,
    // not freed, and what a read frees is reused by the next one: only a large amount of
    // freed memory is given back.
    Heap::giveBackFreedOver(kWorthGivingBack);
}

void ended() {
    std::lock_guard<std::mutex> lock(mutex);
    if (--count == 0) {
        allEnded.notify_all();
    }
}

}  // namespace detail

int running() {
    std::lock_guard<std::mutex> lock(mutex);
    return count;
}

void waitForAll() {
    std::unique_lock<std::mutex> lock(mutex);
    allEnded.wait(lock, [] { return count == 0; });
}

}  // namespace OffThread
