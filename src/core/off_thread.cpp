#include "core/off_thread.h"

#include <condition_variable>
#include <mutex>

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
