#include "database/box_store/frame_chunk_queue.h"

#include <chrono>
#include <thread>
#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace box_store {

namespace {

// How long a thread with nothing to do watches before it sleeps: about two chunks' decoding.
constexpr std::chrono::microseconds kWatchFor{100};

void pause() {
#if defined(__x86_64__) || defined(_M_X64)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits while `unchanged` holds, for kWatchFor at most, without sleeping.
template <typename Unchanged>
void watchWhile(Unchanged unchanged) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    while (unchanged()) {
        for (int i = 0; i < 16; ++i) {
            pause();
        }
        if (std::chrono::steady_clock::now() >= until) {
            return;
        }
    }
}

}  // namespace

void FrameChunkQueue::publish(std::vector<FrameChunk>& chunks) {
    {
        std::lock_guard lock(mutex_);
        chunks_ = &chunks;
        next_ = 0;
        readAhead_ = true;
        done_.store(0, std::memory_order_relaxed);
        total_ = chunks.size() + 1;
        published_.fetch_add(1, std::memory_order_release);
    }
    changed_.notify_all();
}

FrameWork FrameChunkQueue::takeLocked(bool readFirst) {
    if (!chunks_) {
        return {};
    }
    const bool chunkLeft = next_ < chunks_->size();
    if (readAhead_ && (readFirst || !chunkLeft)) {
        readAhead_ = false;
        return {nullptr, true};
    }
    if (chunkLeft) {
        return {&(*chunks_)[next_++], false};
    }
    return {};
}

FrameWork FrameChunkQueue::take() {
    std::lock_guard lock(mutex_);
    return takeLocked(false);
}

void FrameChunkQueue::done() {
    bool all = false;
    {
        std::lock_guard lock(mutex_);
        all = ++done_ == total_;
    }
    if (all) {
        changed_.notify_all();
    }
}

void FrameChunkQueue::waitUntilAllDone() {
    std::unique_lock lock(mutex_);
    const auto allDone = [this] { return !chunks_ || done_ == total_; };
    if (!allDone()) {
        const std::size_t total = total_;
        lock.unlock();
        watchWhile([&] { return done_.load(std::memory_order_acquire) != total; });
        lock.lock();
        changed_.wait(lock, allDone);
    }
    // The chunks are the walk's again: the helper no longer sees them, even when it wakes
    // while the walk cuts the next buffer's chunks into the same vector.
    chunks_ = nullptr;
}

FrameWork FrameChunkQueue::waitAndTake() {
    std::unique_lock lock(mutex_);
    FrameWork work;
    const auto ready = [&] {
        work = ending_ ? FrameWork() : takeLocked(true);
        return ending_ || bool(work);
    };
    if (!ready()) {
        const std::uint32_t seen = published_.load(std::memory_order_relaxed);
        lock.unlock();
        watchWhile([&] { return published_.load(std::memory_order_acquire) == seen; });
        lock.lock();
        changed_.wait(lock, ready);
    }
    return work;
}

void FrameChunkQueue::end() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        published_.fetch_add(1, std::memory_order_release);
    }
    changed_.notify_all();
}

}  // namespace box_store
