#include "database/box_store/box_index.h"

#include <algorithm>

namespace box_store {

std::vector<IndexEntry>::iterator BoxIndex::lowerBound(const BoxKey& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const IndexEntry& e, const BoxKey& k) { return e.key < k; });
}

BoxIndex::~BoxIndex() {
    clear();
}

void BoxIndex::clear() {
    // Letting go of a large box's records one after the other would wait for memory at every
    // one (they have left this core's caches since they were made): each is fetched a few
    // entries ahead.
    constexpr std::size_t kAhead = 6;
    constexpr int kLinesAhead = 5;  // a word record and its counts
    for (std::size_t i = 0; i < entries_.size(); ++i) {
#if defined(__GNUC__)
        if (i + kAhead < entries_.size()) {
            if (const auto* ahead = entries_[i + kAhead].value.get<std::shared_ptr<BoxRecord>>()) {
                // A record made with its counts in one block has them just before it.
                const char* start = reinterpret_cast<const char*>(ahead->get()) - 16;
                for (int line = 0; line < kLinesAhead; ++line) {
                    __builtin_prefetch(start + 64 * line, 1);
                }
            }
        }
#endif
        entries_[i].value = BoxValue();
    }
    entries_.clear();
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
