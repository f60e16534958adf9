#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "database/box_store/format.h"
#include "database/box_store/record_fields.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"
#include "database/layouts/stored_record.h"
#include "model/shared_record.h"

// A stored record's layout is one table of fields, (index, member, kind), that both the
// writer and the reader walk:
//
//     template <>
//     struct RecordLayout<User> {
//         static constexpr int kTypeId = RecordTypeId::kUser;
//         static constexpr const char* kName = "User";
//         static constexpr auto kFields = std::tuple{value(0, &User::id), ...};
//     };
//
// A record writes all of its fields in ascending index order (a missing value as null) and
// reads tolerantly: absent indices are null, unknown ones are ignored, a value of the wrong
// kind fails the whole frame. A member that is not optional (a plain qint64, QString or nested
// record) is required: a frame without it fails. Reads go straight from the payload into the
// record's members (FieldReader).
namespace record_layout {

template <class T>
struct RecordLayout;

template <class T>
void writeRecord(const T& record, box_store::ValueWriter& out);
template <class T>
void readRecordInto(T& record, box_store::FieldReader& fields, box_store::ValueReader& in);
template <class T>
void checkRecord(box_store::FieldReader& fields, box_store::ValueReader& in);

template <class M>
inline constexpr bool kIsOptional = false;
template <class M>
inline constexpr bool kIsOptional<std::optional<M>> = true;
template <class M>
inline constexpr bool kIsOptional<std::shared_ptr<const M>> = true;
template <class M>
inline constexpr bool kIsOptional<SharedRecord<M>> = true;

// The record type a nested member holds, and a pointer to it (null when it has none).
template <class M>
struct Nested {
    using Type = M;
    static const M* pointer(const M& member) { return &member; }
};
template <class M>
struct Nested<std::shared_ptr<const M>> {
    using Type = M;
    static const M* pointer(const std::shared_ptr<const M>& member) { return member.get(); }
};
template <class M>
struct Nested<SharedRecord<M>> {
    using Type = M;
    static const M* pointer(const SharedRecord<M>& member) { return member.pointer().get(); }
};

// A plain value: an integer, a number, a boolean or a string.
template <class T, class M>
struct ValueField {
    int index;
    M T::*member;

    void write(const T& record, box_store::ValueWriter& out) const {
        out.writeField(index, record.*member);
    }
    // Reads the field's value into the member; true when it holds one.
    bool read(box_store::FieldReader& fields, T& record) const {
        M& to = record.*member;
        if constexpr (kIsOptional<M>) {
            fields.read(to);
            return to.has_value();
        } else {
            std::optional<M> read;
            fields.read(read);
            if (read) {
                to = std::move(*read);
            }
            return read.has_value();
        }
    }
    bool check(box_store::FieldReader& fields) const {
        if constexpr (kIsOptional<M>) {
            return fields.check<typename M::value_type>();
        } else {
            return fields.check<M>();
        }
    }
};

// A nested record, written inline (index, type byte, payload) without a stored wrapper and
// read back as a shared read-only value.
template <class T, class M>
struct RecordField {
    using Inner = typename Nested<M>::Type;
    int index;
    M T::*member;

    void write(const T& record, box_store::ValueWriter& out) const {
        const Inner* inner = Nested<M>::pointer(record.*member);
        if (!inner) {
            out.writeField(index, box_store::BoxValue());
            return;
        }
        out.writeByte(static_cast<std::uint8_t>(index));
        out.writeByte(static_cast<std::uint8_t>(RecordLayout<Inner>::kTypeId +
                                                box_store::format::kFirstRecordTypeByte));
        writeRecord(*inner, out);
    }
    bool read(box_store::FieldReader& fields, T& record) const {
        // Moved along, not copied: the nested records of a box's values are mostly shared, and
        // every count up and down of a shared record is a write to the same memory.
        std::shared_ptr<const Inner> read = sharedValueOf(fields.readRecord<StoredRecord<Inner>>());
        const bool present = read != nullptr;
        if constexpr (kIsOptional<M>) {
            record.*member = std::move(read);
        } else if (present) {
            record.*member = *read;
        }
        return present;
    }
    bool check(box_store::FieldReader& fields) const {
        return fields.checkRecord(typeid(StoredRecord<Inner>));
    }
};

template <class T, class M>
constexpr ValueField<T, M> value(int index, M T::*member) {
    return {index, member};
}
template <class T, class M>
constexpr RecordField<T, M> nested(int index, M T::*member) {
    return {index, member};
}

// The table's indices are 0, 1, 2, ... in order, so the writer's ascending order is the
// table's and a reader can find a field by its index.
template <class Fields>
constexpr bool indicesInOrder(const Fields& fields) {
    return std::apply(
        [](const auto&... field) {
            int expected = 0;
            return ((field.index == expected++) && ...);
        },
        fields);
}

template <class T>
void writeRecord(const T& record, box_store::ValueWriter& out) {
    static_assert(indicesInOrder(RecordLayout<T>::kFields));
    std::apply(
        [&](const auto&... field) {
            out.writeFieldCount(static_cast<int>(sizeof...(field)));
            (field.write(record, out), ...);
        },
        RecordLayout<T>::kFields);
}

// Walks a payload's field table by the layout of T: `take(field)` reads or checks the value of
// a field the layout knows and says whether it holds one, `skip()` reads past a field it does
// not know; then a required field that holds no value fails the record.
template <class T, class Take, class Skip>
void walkFields(box_store::FieldReader& fields, box_store::ValueReader& in, Take take, Skip skip) {
    constexpr auto& table = RecordLayout<T>::kFields;
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(table)>>;
    std::array<bool, count> present{};
    for (int index; (index = fields.next()) >= 0;) {
        const bool known = std::apply(
            [&](const auto&... field) {
                return (
                    (field.index == index && (present[std::size_t(index)] = take(field), true)) ||
                    ...);
            },
            table);
        if (!known) {
            skip();
        }
    }
    std::apply(
        [&](const auto&... field) {
            (
                [&](const auto& f) {
                    using Member = std::remove_cvref_t<decltype(std::declval<T&>().*(f.member))>;
                    if (!kIsOptional<Member> && !present[std::size_t(f.index)]) {
                        in.fail(std::string(RecordLayout<T>::kName) + " without its field " +
                                std::to_string(f.index));
                    }
                }(field),
                ...);
        },
        table);
}

// Reads the fields into `record`, a record as default-made.
template <class T>
void readRecordInto(T& record, box_store::FieldReader& fields, box_store::ValueReader& in) {
    walkFields<T>(
        fields, in, [&](const auto& field) { return field.read(fields, record); },
        [&] { fields.skip(); });
}

// Checks a payload as readRecordInto<T> reads it, without making the record.
template <class T>
void checkRecord(box_store::FieldReader& fields, box_store::ValueReader& in) {
    walkFields<T>(
        fields, in, [&](const auto& field) { return field.check(fields); },
        [&] { fields.skipChecked(); });
}

}  // namespace record_layout
