#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/box_store/box_value.h"

namespace box_store {

class ValueReader;

// The field table of a record payload: a one-byte count, then per field a one-byte index and
// a plaintext value; a later pair with the same index replaces an earlier one. The typed
// getters give nullopt (or null) for an absent or null field and throw ValueDecodeError for
// a value of the wrong kind.
class RecordFields {
  public:
    static RecordFields read(ValueReader& in);

    // Null when the index is absent.
    const BoxValue& value(int index) const;
    bool has(int index) const { return find(index) != nullptr; }

    std::optional<std::int64_t> integer(int index) const;
    std::optional<double> number(int index) const;
    std::optional<bool> boolean(int index) const;
    std::optional<QString> string(int index) const;
    template <class R>
    std::shared_ptr<R> record(int index) const {
        const BoxValue& v = value(index);
        if (v.isNull()) {
            return nullptr;
        }
        auto record = v.record<R>();
        if (!record) {
            wrongKind(index, "a record of another type");
        }
        return record;
    }

  private:
    const BoxValue* find(int index) const;
    [[noreturn]] static void wrongKind(int index, const char* expected);

    std::vector<std::pair<std::uint8_t, BoxValue>> fields_;
};

}  // namespace box_store
