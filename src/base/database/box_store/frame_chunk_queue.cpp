#include "database/box_store/frame_chunk_queue.h"

namespace box_store {

void FrameChunkQueue::publish(std::vector<FrameChunk>& chunks, bool readAhead) {
    {
        std::lock_guard lock(mutex_);
        chunks_ = &chunks;
        next_ = 0;
        readAhead_ = readAhead;
        done_ = 0;
        total_ = chunks.size() + (readAhead ? 1 : 0);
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
    changed_.wait(lock, [this] { return !chunks_ || done_ == total_; });
    // The chunks are the walk's again: the helper no longer sees them, even when it wakes
    // while the walk cuts the next buffer's chunks into the same vector.
    chunks_ = nullptr;
}

FrameWork FrameChunkQueue::waitAndTake() {
    std::unique_lock lock(mutex_);
    FrameWork work;
    changed_.wait(lock, [&] {
        work = ending_ ? FrameWork() : takeLocked(true);
        return ending_ || bool(work);
    });
    return work;
}

void FrameChunkQueue::end() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
}

}  // namespace box_store
