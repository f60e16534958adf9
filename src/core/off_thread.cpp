#include "core/off_thread.h"

#include <condition_variable>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace OffThread {

namespace {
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
#if defined(__GLIBC__)
    // The C library gives each thread its own heap and keeps what a thread frees there for
    // later: reading a large word box on a worker left the window's process holding about
    // three hundred megabytes more than the same read on the main thread.
    malloc_trim(0);
#endif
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
