/*
 * Ties record type ids to their adapters in both directions: an array slot leads from id to
 * adapter, and a list of pairs leads from a record's C++ type back to its id. Registration changes
 * the two only after every test has passed.
 */
#include "database/box_store/record_registry.h"

#include "core/store_error.h"

namespace box_store {

void RecordRegistry::registerAdapter(int typeId, std::unique_ptr<RecordAdapter> adapter) {
    if (typeId < 0 || typeId > format::kMaxRecordTypeId) {
        throw StoreError(QStringLiteral("record type id %1 is outside 0 to 223").arg(typeId));
    }
    if (!adapter) {
        throw StoreError(QStringLiteral("record type id %1: no adapter given").arg(typeId));
    }
    if (adapters_[typeId]) {
        throw StoreError(QStringLiteral("record type id %1 is registered twice").arg(typeId));
    }
    const std::type_index type = adapter->recordType();
    for (const auto& [known, id] : types_) {
        if (known == type) {
            throw StoreError(QStringLiteral("record type id %1: its record type is already "
                                            "registered under id %2")
                                 .arg(typeId)
                                 .arg(id));
        }
    }
    // Growing the vector can throw, so it goes first; the pointer move after it cannot, and the
    // two tables never disagree.
    types_.emplace_back(type, typeId);
    adapters_[typeId] = std::move(adapter);
}

std::optional<int> RecordRegistry::typeIdOf(const BoxRecord& record) const {
    const std::type_index type = typeid(record);
    for (const auto& [known, id] : types_) {
        if (known == type) {
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace box_store
