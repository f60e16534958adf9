#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "database/box_store/box_key.h"
#include "database/box_store/box_value.h"

namespace box_store {

// A live key of an open box: its value and where its frame sits in the box file.
struct IndexEntry {
    BoxKey key;
    BoxValue value;
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// Something a reader made from a box's live values (a sorted list of its records, say), kept
// with the box while its contents stay as they are (see Box::keepMemo).
struct BoxMemo {
    std::string tag;
    std::type_index type = typeid(void);
    std::shared_ptr<const void> value;
    // Memory it holds beside the values (counted in the warm boxes' budget).
    std::uint64_t bytes = 0;
};

// The live keys of an open box in key order, in one sorted vector: positional reads are
// direct, and keys handed out in ascending order are appended at the end.
class BoxIndex {
  public:
    BoxIndex() = default;
    ~BoxIndex();
    BoxIndex(const BoxIndex&) = delete;
    BoxIndex& operator=(const BoxIndex&) = delete;
    BoxIndex(BoxIndex&&) = default;
    BoxIndex& operator=(BoxIndex&&) = default;

    std::size_t size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.empty(); }
    const IndexEntry& at(std::size_t position) const { return entries_[position]; }
    const IndexEntry* find(const BoxKey& key) const;

    // Stores the entry under its key; returns the entry it replaced, if any.
    std::optional<IndexEntry> put(IndexEntry entry);
    // Removes the key; returns its entry, if it was there.
    std::optional<IndexEntry> remove(const BoxKey& key);
    void clear();

    std::vector<IndexEntry>& entries() { return entries_; }
    const std::vector<IndexEntry>& entries() const { return entries_; }

    // The box whose records these are (a lastingBoxName): the records read into the index
    // while a box loads are told it, and their keys, by the thread that reads them, while
    // they are still in its cache. Null (nothing told) unless set.
    void placeRecordsIn(const QString& lastingName) { recordsIn_ = &lastingName; }
    const QString* recordsIn() const { return recordsIn_; }

  private:
    std::vector<IndexEntry>::iterator lowerBound(const BoxKey& key);

    std::vector<IndexEntry> entries_;
    const QString* recordsIn_ = nullptr;
};

}  // namespace box_store
