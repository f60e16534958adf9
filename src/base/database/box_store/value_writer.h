#pragma once

#include <QStringEncoder>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "database/box_store/box_value.h"

namespace box_store {

class RecordRegistry;

// Appends plaintext values to a buffer. Record adapters use it to write their payload.
// Throws StoreError for a value that cannot be encoded (a record of an unregistered type,
// nesting deeper than the format allows, a string or list too long for a u32 count).
class ValueWriter {
  public:
    ValueWriter(std::vector<std::uint8_t>& out, const RecordRegistry& records);

    // A complete plaintext value: type byte and payload.
    void writeValue(const BoxValue& value);
    void writeNull();
    void writeInteger(std::int64_t value);
    void writeDouble(double value);
    void writeBool(bool value);
    void writeString(QStringView value);
    // A record inline: its type byte (type id + 32), then its adapter's payload.
    void writeRecord(const BoxRecord& record);

    // Fields of a record payload: a one-byte count, then per field a one-byte index and a
    // plaintext value. writeField writes `value` as the matching plaintext value: integral
    // types as integers, bool, floating point, QString, std::optional<T> (null when empty),
    // std::shared_ptr<Record> (null when empty) and BoxValue.
    void writeFieldCount(int count);
    template <class T>
    void writeField(int index, const T& value) {
        writeFieldIndex(index);
        writeAsValue(value);
    }

    // Raw pieces.
    void writeByte(std::uint8_t byte) { out_.push_back(byte); }
    void writeUint32(std::uint32_t value);
    void writeBytes(std::span<const std::uint8_t> bytes);

  private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    void writeAsValue(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            writeBool(value);
        } else if constexpr (std::integral<T>) {
            writeInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::floating_point<T>) {
            writeDouble(static_cast<double>(value));
        } else if constexpr (std::same_as<T, QString>) {
            writeString(value);
        } else if constexpr (IsOptional<T>::value) {
            if (value) {
                writeAsValue(*value);
            } else {
                writeNull();
            }
        } else if constexpr (IsSharedPtr<T>::value) {
            if (value) {
                writeRecord(*value);
            } else {
                writeNull();
            }
        } else {
            writeValue(BoxValue(value));
        }
    }
    void writeFieldIndex(int index);
    void writeCount(std::size_t count);
    void writeStringPayload(QStringView value);
    void enter();

    std::vector<std::uint8_t>& out_;
    const RecordRegistry& records_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    int depth_ = 0;
};

}  // namespace box_store
