#include "database/box_store/record_placement.h"

#include <memory>
#include <mutex>
#include <set>

#include "database/box_store/box_record.h"

namespace box_store {

// BoxRecord's placement is private to the engine; this reaches it through the friendship.
struct RecordPlacement {
    static void place(BoxRecord& r, const QString& box, const BoxKey& key) { r.placeIn(box, key); }
    static void leave(BoxRecord& r, const QString& box, const BoxKey& key) { r.leave(box, key); }
};

const QString& lastingBoxName(const QString& name) {
    static std::mutex mutex;
    // Never destroyed: records let go of at the very end may still name their box.
    static std::set<QString>& names = *new std::set<QString>();
    const std::lock_guard lock(mutex);
    return *names.insert(name).first;
}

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
