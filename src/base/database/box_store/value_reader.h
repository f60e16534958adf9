#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "database/box_store/box_value.h"

namespace box_store {

class NestedRecordCache;
class RecordRegistry;

// Reads plaintext values from a decrypted value section. Every read is bounds-checked and
// every count is checked against the bytes left before anything is allocated; whatever does
// not fit throws ValueDecodeError. Record adapters use it to read their payload.
class ValueReader {
  public:
    // What becomes of the texts read: kept, or only checked (a reading that drops every
    // value it decodes, as the store check does: each text is checked to be well-formed
    // UTF-8, as it is when kept, and comes back empty).
    enum class Texts { kept, checkedOnly };

    // With `nested`, records nested in the values read are shared through it (see there).
    ValueReader(std::span<const std::uint8_t> bytes, const RecordRegistry& records,
                NestedRecordCache* nested = nullptr, Texts texts = Texts::kept);

    // A complete plaintext value: type byte and payload (records through their adapters).
    BoxValue readValue();

    // One value of an expected kind, for adapters that read fields straight into their
    // records: null gives no value. A value of another kind is read past and answers false,
    // leaving `out` as it was. A number accepts an integer too.
    bool readIntegerOrNull(std::optional<std::int64_t>& out);
    bool readNumberOrNull(std::optional<double>& out);
    bool readBoolOrNull(std::optional<bool>& out);
    bool readStringOrNull(std::optional<QString>& out);

    // Raw pieces.
    std::uint8_t readByte();
    std::uint32_t readUint32();
    std::span<const std::uint8_t> readBytes(std::size_t count);

    std::size_t remaining() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }

    [[noreturn]] void fail(const std::string& what) const;

    // Reads a binary64 integer back by truncation toward zero (saturating at the int64
    // limits; NaN and infinities are undecodable).
    static bool binary64ToInteger(double value, std::int64_t& out);

  private:
    double readBinary64();
    std::int64_t readInteger();
    std::uint32_t readCount(std::size_t minElementSize);
    QString readUtf8(std::size_t byteCount);
    BoxValue readRecord(std::uint8_t typeByte);
    // Null, or what `read` makes of a value whose type byte (taken) it accepts; for any other
    // kind `read` gives no value without reading, and the value is read past.
    template <class T, class Read>
    bool readOrNull(std::optional<T>& out, Read read);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    const RecordRegistry& records_;
    NestedRecordCache* nested_;
    Texts texts_;
    int depth_ = 0;
};

}  // namespace box_store
