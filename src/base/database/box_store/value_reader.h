#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <typeindex>

#include "database/box_store/box_value.h"

class ObjectArena;

namespace box_store {

class NestedRecordCache;
class RecordAdapter;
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

    // Where the records read by a loading thread are made (with `nested` only), or null.
    ObjectArena* recordArena() const;

    // One value of an expected kind, for adapters that read fields straight into their
    // records: null gives no value. A value of another kind is read past and answers false,
    // leaving `out` as it was. A number accepts an integer too.
    bool readIntegerOrNull(std::optional<std::int64_t>& out);
    bool readNumberOrNull(std::optional<double>& out);
    bool readBoolOrNull(std::optional<bool>& out);
    bool readStringOrNull(std::optional<QString>& out);
    // A record (nested in the value being read), or null.
    bool readRecordOrNull(std::shared_ptr<BoxRecord>& out);

    // Checks one complete plaintext value as readValue() would read it, making nothing: the
    // same bytes are consumed and the same values fail, with the same problem (records through
    // their adapters' check(), texts checked to be well-formed UTF-8).
    void checkValue();
    // The check-only twins of the readers above: the same rules and failures, no value made.
    // `present` says whether the value was one of the kind (not null).
    bool checkIntegerOrNull(bool& present);
    bool checkNumberOrNull(bool& present);
    bool checkBoolOrNull(bool& present);
    bool checkStringOrNull(bool& present);
    // A record whose adapter handles `type`, or null.
    bool checkRecordOrNull(std::type_index type, bool& present);

    // Raw pieces (inline: a value is read a few bytes at a time).
    std::uint8_t readByte() {
        if (remaining() < 1) {
            failPastEnd();
        }
        return bytes_[position_++];
    }
    std::uint32_t readUint32() {
        if (remaining() < 4) {
            failPastEnd();
        }
        const std::uint8_t* p = bytes_.data() + position_;
        position_ += 4;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::span<const std::uint8_t> readBytes(std::size_t count) {
        if (remaining() < count) {
            failPastEnd();
        }
        auto span = bytes_.subspan(position_, count);
        position_ += count;
        return span;
    }

    std::size_t remaining() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }

    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void failPastEnd() const;

    // Reads a binary64 integer back by truncation toward zero (saturating at the int64
    // limits; NaN and infinities are undecodable).
    static bool binary64ToInteger(double value, std::int64_t& out);

  private:
    double readBinary64();
    std::int64_t readInteger();
    std::uint32_t readCount(std::size_t minElementSize) {
        const std::uint32_t count = readUint32();
        if (minElementSize > 0 && count > remaining() / minElementSize) {
            failCount(count);
        }
        return count;
    }
    [[noreturn]] void failCount(std::uint32_t count) const;
    QString readUtf8(std::size_t byteCount);
    std::shared_ptr<BoxRecord> readRecord(std::uint8_t typeByte);
    void checkUtf8(std::size_t byteCount);
    void checkRecord(std::uint8_t typeByte);
    // The adapter of a record's type byte; fails when none is registered.
    const RecordAdapter& adapterOf(std::uint8_t typeByte) const;
    // Null, or what `read` makes of a value whose type byte (taken) it accepts; for any other
    // kind `read` gives no value without reading, and the value is read past.
    template <class T, class Read>
    bool readOrNull(std::optional<T>& out, Read read);
    // The same for a check: `check` consumes a value whose type byte (taken) it accepts, and
    // answers false without reading for any other kind, which is then checked past.
    template <class Check>
    bool checkOrNull(bool& present, Check check);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    const RecordRegistry& records_;
    NestedRecordCache* nested_;
    Texts texts_;
    int depth_ = 0;
};

}  // namespace box_store
