#pragma once

#include <QString>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "database/box_store/box_value.h"
#include "database/box_store/value_reader.h"

namespace box_store {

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

// Reads a record payload's field table straight into a record, without the table in between:
// the layout takes the fields in the order they come and reads each value into its member.
// The rules are RecordFields' own: a member whose field is absent stays as it was (null),
// an unknown index is read past, a later pair with the same index replaces an earlier one,
// and a value of the wrong kind fails the record unless a later pair with its index replaces
// it.
//
//     FieldReader fields(in);
//     for (int index; (index = fields.next()) >= 0;) {
//         switch (index) {
//             case 0: fields.read(record.id); break;
//             default: fields.skip();
//         }
//     }
class FieldReader {
  public:
    explicit FieldReader(ValueReader& in);

    // The index of the next field, whose value must be read or skipped before the next call;
    // -1 after the last field (and then throws ValueDecodeError when a field of the wrong
    // kind was left standing).
    int next();

    template <std::integral T>
    requires(!std::same_as<T, bool>) void read(std::optional<T>& out) {
        std::optional<std::int64_t> value;
        if (checked(in_.readIntegerOrNull(value), kNotInteger)) {
            out = value ? std::optional<T>(T(*value)) : std::nullopt;
        }
    }
    void read(std::optional<double>& out) { checked(in_.readNumberOrNull(out), kNotNumber); }
    void read(std::optional<bool>& out) { checked(in_.readBoolOrNull(out), kNotBoolean); }
    void read(std::optional<QString>& out) { checked(in_.readStringOrNull(out), kNotString); }
    // A nested record of type R (or null).
    template <class R>
    std::shared_ptr<R> readRecord() {
        std::shared_ptr<BoxRecord> read;
        if (!in_.readRecordOrNull(read)) {
            refused(kOtherRecord);
            return nullptr;
        }
        if (!read) {
            accepted();
            return nullptr;
        }
        auto record = recordAs<R>(std::move(read));
        checked(record != nullptr, kOtherRecord);
        return record;
    }
    // The value of a field the layout does not know.
    void skip() { readAny(); }

    // The check-only twins of read(), readRecord() and skip(), for a record checked without
    // being made: the same rules and failures. True when the field holds a value (not null)
    // of its kind: a V, or a record of the adapter type `type`.
    template <class V>
    bool check() {
        bool present = false;
        if constexpr (std::same_as<V, bool>) {
            checked(in_.checkBoolOrNull(present), kNotBoolean);
        } else if constexpr (std::integral<V>) {
            checked(in_.checkIntegerOrNull(present), kNotInteger);
        } else if constexpr (std::same_as<V, double>) {
            checked(in_.checkNumberOrNull(present), kNotNumber);
        } else {
            static_assert(std::same_as<V, QString>);
            checked(in_.checkStringOrNull(present), kNotString);
        }
        return present;
    }
    bool checkRecord(std::type_index type) {
        bool present = false;
        checked(in_.checkRecordOrNull(type, present), kOtherRecord);
        return present;
    }
    void skipChecked() { in_.checkValue(); }

  private:
    static constexpr const char* kNotInteger = "a value that is not an integer";
    static constexpr const char* kNotNumber = "a value that is not a number";
    static constexpr const char* kNotBoolean = "a value that is not a boolean";
    static constexpr const char* kNotString = "a value that is not a string";
    static constexpr const char* kOtherRecord = "a record of another type";

    BoxValue readAny();
    // Notes the outcome of reading the current field's value; true when it was of its kind.
    bool checked(bool ofItsKind, const char* expected) {
        if (ofItsKind) {
            accepted();
        } else {
            refused(expected);
        }
        return ofItsKind;
    }
    void accepted() {
        if (!wrongKinds_.empty()) {
            forget(current_);
        }
    }
    void refused(const char* expected);
    void forget(int index);

    ValueReader& in_;
    int left_ = 0;
    int current_ = -1;
    // Fields read with a value of the wrong kind and not replaced since (rare: allocates only
    // then).
    std::vector<std::pair<int, const char*>> wrongKinds_;
};

}  // namespace box_store
