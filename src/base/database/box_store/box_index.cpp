/*
 * Keeps index entries sorted by key and free of duplicates, which the binary search behind find,
 * put and remove relies on. Code changing keys through entries() must keep that order.
 */
#include "database/box_store/box_index.h"

#include <algorithm>

namespace box_store {

std::vector<IndexEntry>::iterator BoxIndex::lowerBound(const BoxKey& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const IndexEntry& e, const BoxKey& k) { return e.key < k; });
}

const IndexEntry* BoxIndex::find(const BoxKey& key) const {
    // The cast only lets the non-const search be shared; nothing is changed. The pointer returned
    // holds until the index is next modified.
    auto it = const_cast<BoxIndex*>(this)->lowerBound(key);
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::optional<IndexEntry> BoxIndex::put(IndexEntry entry) {
    // After keys 1, 2 and 3, key 4 is appended without a search, while key 2 goes on to replace
    // its entry.
    if (entries_.empty() || entries_.back().key < entry.key) {
        entries_.push_back(std::move(entry));
        return std::nullopt;
    }
    auto it = lowerBound(entry.key);
    if (it != entries_.end() && it->key == entry.key) {
        std::optional<IndexEntry> previous(std::move(*it));
        *it = std::move(entry);
        return previous;
    }
    entries_.insert(it, std::move(entry));
    return std::nullopt;
}

std::optional<IndexEntry> BoxIndex::remove(const BoxKey& key) {
    auto it = lowerBound(key);
    if (it == entries_.end() || !(it->key == key)) {
        return std::nullopt;
    }
    std::optional<IndexEntry> previous(std::move(*it));
    entries_.erase(it);
    return previous;
}

}  // namespace box_store
