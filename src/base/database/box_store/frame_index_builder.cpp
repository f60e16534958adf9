/*
 * Replays a box's frames in file order into a vector sorted by key, where the latest frame of a
 * key wins. A parallel vector of flags marks deleted slots, and both must grow at the same
 * positions. finish() has to run after the last frame, since dead slots stay among the entries
 * until then.
 */
#include "database/box_store/frame_index_builder.h"

#include <algorithm>

#include "core/large_pages.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/frame_reader.h"

namespace box_store {

FrameIndexBuilder::FrameIndexBuilder(BoxIndex& index, std::uint64_t fileSize, LoadResult& result)
    : slots_(index.entries()), result_(result) {
    // A value frame is at least 45 bytes; stored records are usually a few hundred.
    const std::size_t expected = std::size_t(std::min<std::uint64_t>(fileSize / 256, 1u << 24));
    // A 25,600,000-byte file reserves 100,000 slots; from 4 GiB on the estimate stays at
    // 16,777,216.
    slots_.reserve(expected);
    // Filling a large index is otherwise paced by its page faults, one per 4 KB.
    LargePages::advise(slots_.data(), slots_.capacity() * sizeof(IndexEntry),
                       4 * LargePages::kPageBytes);
    dead_.reserve(expected);
}

void FrameIndexBuilder::add(const Frame& frame, BoxValue* value) {
    if (apply(frame, value)) {
        ++result_.deletedCount;
    }
    // apply() may have moved the value out, but the pointer still tells a value from a tombstone.
    // Tombstones do not raise the counter.
    if (value && frame.key->isInteger()) {
        result_.autoIncrement = std::max<std::int64_t>(result_.autoIncrement, frame.key->integer());
    }
    ++result_.goodFrames;
}

bool FrameIndexBuilder::apply(const Frame& frame, BoxValue* value) {
    const BoxKey& key = *frame.key;
    // Keys arriving in ascending order are appended without a search. A tombstone above the
    // largest key has nothing to delete.
    if (slots_.empty() || slots_.back().key < key) {
        if (value) {
            slots_.push_back({key, std::move(*value), frame.offset, frame.length});
            dead_.push_back(false);
        }
        return false;
    }
    auto it = std::lower_bound(slots_.begin(), slots_.end(), key,
                               [](const IndexEntry& e, const BoxKey& k) { return e.key < k; });
    const std::size_t at = std::size_t(it - slots_.begin());
    if (it == slots_.end() || !(it->key == key)) {
        if (value) {
            slots_.insert(it, {key, std::move(*value), frame.offset, frame.length});
            dead_.insert(dead_.begin() + std::ptrdiff_t(at), false);
        }
        return false;
    }
    // Only a live slot counts as replaced: put 5, delete 5, put 5 gives a deleted count of 1, as
    // the last put revives a dead slot.
    const bool wasLive = !dead_[at];
    if (value) {
        *it = {key, std::move(*value), frame.offset, frame.length};
        dead_[at] = false;
    } else if (wasLive) {
        it->value = BoxValue();
        dead_[at] = true;
    }
    return wasLive;
}

// Live entries slide down over dead ones in order: with the middle of three dead, the third moves
// to slot 1 and the last slot is erased. The flags are not compacted, so no frame may be added
// afterwards.
void FrameIndexBuilder::finish() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!dead_[i]) {
            if (out != i) {
                slots_[out] = std::move(slots_[i]);
            }
            ++out;
        }
    }
    slots_.erase(slots_.begin() + std::ptrdiff_t(out), slots_.end());
}

}  // namespace box_store
