#pragma once

#include <QString>
#include <optional>

#include "database/box_store/box_key.h"

namespace box_store {

// Base of every record type that can be stored in a box. While a record object is the value
// of a key in an open box, it knows that box and key; it forgets them when the key is
// overwritten, deleted or cleared. A copy of a record is not stored anywhere.
class BoxRecord {
  public:
    virtual ~BoxRecord() = default;

    bool isInBox() const { return key_.has_value(); }
    // The lower-cased name of the box that holds this record, or empty.
    const QString& boxName() const { return boxName_ ? *boxName_ : noBox(); }
    const std::optional<BoxKey>& boxKey() const { return key_; }

  protected:
    BoxRecord() = default;
    BoxRecord(const BoxRecord&) {}
    BoxRecord& operator=(const BoxRecord&) { return *this; }

  private:
    friend struct RecordPlacement;
    // `boxName` lasts as long as the program (lastingBoxName): a record is told its box
    // without counting a shared name up, and let go of without counting it down.
    void placeIn(const QString& boxName, const BoxKey& key) {
        boxName_ = &boxName;
        key_ = key;
    }
    // Forgets the placement only when it still is the given one: a record stored again
    // elsewhere keeps its newer placement.
    void leave(const QString& boxName, const BoxKey& key) {
        if (key_ && *key_ == key && boxName_ && (boxName_ == &boxName || *boxName_ == boxName)) {
            key_.reset();
            boxName_ = nullptr;
        }
    }
    static const QString& noBox() {
        static const QString none;
        return none;
    }

    const QString* boxName_ = nullptr;
    std::optional<BoxKey> key_;
};

}  // namespace box_store
