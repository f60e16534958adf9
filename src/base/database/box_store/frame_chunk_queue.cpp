#include "database/box_store/frame_chunk_queue.h"

namespace box_store {

void FrameChunkQueue::publish(std::vector<FrameChunk>& chunks) {
    {
        std::lock_guard lock(mutex_);
        chunks_ = &chunks;
        next_ = 0;
        done_ = 0;
    }
    changed_.notify_all();
}

FrameChunk* FrameChunkQueue::takeLocked() {
    if (!chunks_ || next_ == chunks_->size()) {
        return nullptr;
    }
    return &(*chunks_)[next_++];
}

FrameChunk* FrameChunkQueue::take() {
    std::lock_guard lock(mutex_);
    return takeLocked();
}

void FrameChunkQueue::done() {
    bool all = false;
    {
        std::lock_guard lock(mutex_);
        all = ++done_ == chunks_->size();
    }
    if (all) {
        changed_.notify_all();
    }
}

void FrameChunkQueue::waitUntilAllDone() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !chunks_ || done_ == chunks_->size(); });
    // The chunks are the walk's again: the helper no longer sees them, even when it wakes
    // while the walk cuts the next buffer's chunks into the same vector.
    chunks_ = nullptr;
}

FrameChunk* FrameChunkQueue::waitAndTake() {
    std::unique_lock lock(mutex_);
    FrameChunk* chunk = nullptr;
    changed_.wait(lock, [&] {
        chunk = ending_ ? nullptr : takeLocked();
        return ending_ || chunk;
    });
    return chunk;
}

void FrameChunkQueue::end() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
}

}  // namespace box_store
