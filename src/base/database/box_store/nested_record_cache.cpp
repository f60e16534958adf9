/*
 * Keeps recently read records in a fixed ring of slots, which find() scans in full and keep()
 * overwrites in turn.
 */
#include "database/box_store/nested_record_cache.h"

#include <algorithm>

namespace box_store {

NestedRecordCache::Match NestedRecordCache::find(std::uint8_t typeByte, int depth,
                                                 std::span<const std::uint8_t> rest) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Entry& entry = entries_[i];
        // The size test must come before std::equal, which reads as many bytes of `rest` as the
        // entry holds.
        if (entry.typeByte == typeByte && entry.depth == depth &&
            entry.bytes.size() <= rest.size() &&
            std::equal(entry.bytes.begin(), entry.bytes.end(), rest.begin())) {
            // Points into entries_, so a later keep() can replace the value behind it.
            return {&entry.value, entry.bytes.size()};
        }
    }
    return {};
}

void NestedRecordCache::keep(std::uint8_t typeByte, int depth, std::span<const std::uint8_t> bytes,
                             const BoxValue& value) {
    if (bytes.size() > kLargestKept) {
        return;
    }
    Entry& entry = entries_[next_];
    entry.typeByte = typeByte;
    entry.depth = depth;
    entry.bytes.assign(bytes.begin(), bytes.end());
    entry.value = value;
    // Once the ring is full, next_ is the oldest slot: the 17th record replaces slot 0.
    next_ = (next_ + 1) % kKept;
    used_ = std::min(used_ + 1, kKept);
}

}  // namespace box_store
