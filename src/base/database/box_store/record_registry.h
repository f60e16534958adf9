#pragma once

#include <array>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "database/box_store/format.h"
#include "database/box_store/record_adapter.h"

namespace box_store {

// The record adapters by record type id (0 .. 223).
class RecordRegistry {
  public:
    // Throws StoreError for an id outside 0 .. 223, an id or a C++ type registered twice, or
    // a null adapter.
    void registerAdapter(int typeId, std::unique_ptr<RecordAdapter> adapter);

    const RecordAdapter* adapter(int typeId) const {
        return typeId < 0 || typeId > format::kMaxRecordTypeId ? nullptr : adapters_[typeId].get();
    }
    // The type id of the record's dynamic type, when that type is registered.
    std::optional<int> typeIdOf(const BoxRecord& record) const;
    bool isEmpty() const { return types_.empty(); }

  private:
    std::array<std::unique_ptr<RecordAdapter>, format::kMaxRecordTypeId + 1> adapters_;
    std::vector<std::pair<std::type_index, int>> types_;
};

}  // namespace box_store
