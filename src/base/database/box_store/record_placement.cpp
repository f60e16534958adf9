/*
 * Tells a record which box and key it is stored under, or that it has left them, by unwrapping the
 * BoxValue and calling the record's own methods.
 */
#include "database/box_store/record_placement.h"

#include <memory>

#include "database/box_store/box_record.h"

namespace box_store {

// BoxRecord's placement is private to the engine; this reaches it through the friendship.
struct RecordPlacement {
    static void place(BoxRecord& r, const QString& box, const BoxKey& key) { r.placeIn(box, key); }
    static void leave(BoxRecord& r, const QString& box, const BoxKey& key) { r.leave(box, key); }
};

void placeIn(const BoxValue& value, const QString& box, const BoxKey& key) {
    // The shared pointer is dereferenced without a check, so a value that holds a record must hold
    // a non-null one.
    if (const auto* record = value.get<std::shared_ptr<BoxRecord>>()) {
        RecordPlacement::place(**record, box, key);
    }
}

void forgetPlacement(const BoxValue& value, const QString& box, const BoxKey& key) {
    if (const auto* record = value.get<std::shared_ptr<BoxRecord>>()) {
        RecordPlacement::leave(**record, box, key);
    }
}

}  // namespace box_store
