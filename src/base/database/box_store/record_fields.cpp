/*
 * Decodes the numbered fields of a record payload in two ways. RecordFields::read loads the whole
 * table, and its getters look a field up and check its kind only when asked. FieldReader hands out
 * one index at a time and has the caller read or skip the value; it remembers values of the wrong
 * kind and throws only once the last field has been passed.
 */
#include "database/box_store/record_fields.h"

#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"

namespace box_store {

RecordFields RecordFields::read(ValueReader& in) {
    RecordFields fields;
    const std::uint8_t count = in.readByte();
    fields.fields_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t index = in.readByte();
        fields.fields_.emplace_back(index, in.readValue());
    }
    return fields;
}

const BoxValue* RecordFields::find(int index) const {
    // Searches from the back so that the latest pair wins: after (3, a) and (3, b), find(3) gives
    // b.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (it->first == index) {
            return &it->second;
        }
    }
    return nullptr;
}

const BoxValue& RecordFields::value(int index) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const BoxValue null;
    const BoxValue* v = find(index);
    return v ? *v : null;
}

FieldReader::FieldReader(ValueReader& in) : in_(in), left_(in.readByte()) {}

int FieldReader::next() {
    if (left_ == 0) {
        // The verdict waits until here because a later pair could still have replaced a bad value.
        // If several fields are left, the message names the first noted.
        if (!wrongKinds_.empty()) {
            throw ValueDecodeError("record field " + std::to_string(wrongKinds_.front().first) +
                                   " holds " + wrongKinds_.front().second + " where it should not");
        }
        return -1;
    }
    --left_;
    current_ = in_.readByte();
    return current_;
}

BoxValue FieldReader::readAny() {
    return in_.readValue();
}

void FieldReader::refused(const char* expected) {
    // Removing the older note first keeps at most one per index. If field 4 is refused and then
    // read correctly, accepted() drops its note and next() does not throw.
    forget(current_);
    wrongKinds_.emplace_back(current_, expected);
}

void FieldReader::forget(int index) {
    std::erase_if(wrongKinds_, [index](const auto& wrong) { return wrong.first == index; });
}

void RecordFields::wrongKind(int index, const char* expected) {
    throw ValueDecodeError("record field " + std::to_string(index) + " holds " +
                           std::string(expected) + " where it should not");
}

std::optional<std::int64_t> RecordFields::integer(int index) const {
    const BoxValue& v = value(index);
    if (v.isNull()) {
        return std::nullopt;
    }
    if (const auto* i = v.get<std::int64_t>()) {
        return *i;
    }
    wrongKind(index, "a value that is not an integer");
}

std::optional<double> RecordFields::number(int index) const {
    const BoxValue& v = value(index);
    if (v.isNull()) {
        return std::nullopt;
    }
    if (const auto* d = v.get<double>()) {
        return *d;
    }
    // Integers are accepted as numbers too: 7 gives 7.0.
    if (const auto* i = v.get<std::int64_t>()) {
        return double(*i);
    }
    wrongKind(index, "a value that is not a number");
}

std::optional<bool> RecordFields::boolean(int index) const {
    const BoxValue& v = value(index);
    if (v.isNull()) {
        return std::nullopt;
    }
    if (const auto* b = v.get<bool>()) {
        return *b;
    }
    wrongKind(index, "a value that is not a boolean");
}

std::optional<QString> RecordFields::string(int index) const {
    const BoxValue& v = value(index);
    if (v.isNull()) {
        return std::nullopt;
    }
    if (const auto* s = v.get<QString>()) {
        return *s;
    }
    wrongKind(index, "a value that is not a string");
}

}  // namespace box_store
