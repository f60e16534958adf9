/*
 * Answers lookups by key, by position or in bulk, after ensureOpen has checked the box. The bulk
 * copies made by values and keys are independent of the box, while valueAt, find and entries hand
 * out references or pointers into the index, so those results rely on the index staying unchanged.
 */
#include "database/box_store/box.h"

// Reads: served from the index in memory, never from the file.

namespace box_store {

std::size_t Box::length() const {
    ensureOpen();
    return index_.size();
}

std::vector<BoxValue> Box::values() const {
    ensureOpen();
    std::vector<BoxValue> result;
    result.reserve(index_.size());
    for (const IndexEntry& entry : index_.entries()) {
        result.push_back(entry.value);
    }
    return result;
}

std::vector<BoxKey> Box::keys() const {
    ensureOpen();
    std::vector<BoxKey> result;
    result.reserve(index_.size());
    for (const IndexEntry& entry : index_.entries()) {
        result.push_back(entry.key);
    }
    return result;
}

const BoxValue& Box::valueAt(std::size_t position) const {
    ensureOpen();
    if (position >= index_.size()) {
        // The cast comes before the subtraction, so an empty box reports "0 to -1" instead of a
        // wrapped unsigned number.
        fail(QStringLiteral("position %1 is outside 0 to %2")
                 .arg(position)
                 .arg(qint64(index_.size()) - 1));
    }
    return index_.at(position).value;
}

const BoxValue* Box::find(const BoxKey& key) const {
    ensureOpen();
    const IndexEntry* entry = index_.find(key);
    return entry ? &entry->value : nullptr;
}

std::optional<BoxValue> Box::get(const BoxKey& key) const {
    const BoxValue* value = find(key);
    return value ? std::optional<BoxValue>(*value) : std::nullopt;
}

const std::vector<IndexEntry>& Box::entries() const {
    ensureOpen();
    return index_.entries();
}

}  // namespace box_store
