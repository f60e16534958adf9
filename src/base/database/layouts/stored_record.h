#pragma once

#include <memory>
#include <string>

#include "database/box_store/box_record.h"

// A domain record as a box value. The wrapper, not the record, remembers the
// box and key it is stored under, so the records themselves stay plain values.
template <class T>
class StoredRecord : public box_store::BoxRecord {
  public:
    StoredRecord() = default;
    explicit StoredRecord(T record) : value(std::move(record)) {}

    T value;

    // Made from `value` by the first query that needs it and kept while the record is stored
    // (the record never changes meanwhile): the alphabet sort key of a word. Only the thread
    // that holds the box touches it.
    mutable std::string sortKey;
    mutable bool sortKeyMade = false;
};

// The record inside a stored value, shared without a copy.
template <class T>
std::shared_ptr<const T> sharedValueOf(const std::shared_ptr<StoredRecord<T>>& stored) {
    if (!stored) {
        return nullptr;
    }
    return std::shared_ptr<const T>(stored, &stored->value);
}
// The same from a stored value about to go, which hands its count over.
template <class T>
std::shared_ptr<const T> sharedValueOf(std::shared_ptr<StoredRecord<T>>&& stored) {
    if (!stored) {
        return nullptr;
    }
    const T* value = &stored->value;
    return std::shared_ptr<const T>(std::move(stored), value);
}
