/*
 * Decodes typed values from a span of bytes, moving one position forward as it goes. A value opens
 * with a type byte: readValue() branches on it, hands record bytes to the adapter registered for
 * them, and calls itself for the elements of mixed lists and maps. The check methods walk the same
 * bytes under the same rules but build no values. Both sides share the position, the nesting depth
 * and, when one is given, the cache of nested records and texts. Any failure leaves by exception,
 * so callers never see a half-read value.
 */
#include "database/box_store/value_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/utf8_text.h"
#include "database/box_store/depth_guard.h"
#include "database/box_store/format.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/record_adapter.h"
#include "database/box_store/record_registry.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

using format::ValueType;

namespace {
// Most elements reserved ahead for a mixed list or map. A count of 50000 that passes its bounds
// check still reserves 1024 places, and the container grows from there as elements are really
// read.
constexpr std::uint32_t kReserveLimit = 1024;
}  // namespace

// The span and the registry are referred to, not copied, so the buffer, the registry and the cache
// must outlive the reader.
ValueReader::ValueReader(std::span<const std::uint8_t> bytes, const RecordRegistry& records,
                         NestedRecordCache* nested, Texts texts)
    : bytes_(bytes), records_(records), nested_(nested), texts_(texts) {}

void ValueReader::fail(const std::string& what) const {
    throw ValueDecodeError(what + " (at plaintext byte " + std::to_string(position_) + ")");
}

void ValueReader::failPastEnd() const {
    fail("the value runs past the end of its frame");
}

// The low four bytes come first. The two reads are separate statements because operands of one
// expression have no fixed order. Example: 00 00 00 00 00 00 F0 3F gives low 0 and high
// 0x3FF00000, which is 1.0.
double ValueReader::readBinary64() {
    const std::uint64_t low = readUint32();
    const std::uint64_t high = readUint32();
    return std::bit_cast<double>(low | high << 32);
}

bool ValueReader::binary64ToInteger(double value, std::int64_t& out) {
    if (std::isnan(value) || std::isinf(value)) {
        return false;
    }
    // 2^63 is exactly representable; anything at or above it (or below -2^63) saturates.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // Converting a double outside the int64 range is undefined in C++, so both ends are cut off
    // before the cast. Exactly -2^63 fits and takes the cast; -2.7 becomes -2.
    if (value >= kTwoTo63) {
        out = std::numeric_limits<std::int64_t>::max();
    } else if (value < -kTwoTo63) {
        out = std::numeric_limits<std::int64_t>::min();
    } else {
        out = static_cast<std::int64_t>(value);  // truncates toward zero
    }
    return true;
}

std::int64_t ValueReader::readInteger() {
    std::int64_t value = 0;
    if (!binary64ToInteger(readBinary64(), value)) {
        fail("an integer is not a finite number");
    }
    return value;
}

// Reached from readCount(), which divides the bytes left by the smallest element size, so no
// product can overflow. With 19 bytes left and elements of at least 4, a count of 4 passes and 5
// fails.
void ValueReader::failCount(std::uint32_t count) const {
    fail("a count of " + std::to_string(count) + " runs past the end of its frame");
}

ObjectArena* ValueReader::recordArena() const {
    return nested_ ? &nested_->recordArena() : nullptr;
}

// The cache is asked first, and a text enters it only after decoding succeeded, so a hit needs no
// second UTF-8 check. In checkedOnly mode the cache is not touched: the empty string returned must
// not be kept as the text of these bytes.
QString ValueReader::readUtf8(std::size_t byteCount) {
    if (texts_ == Texts::checkedOnly) {
        checkUtf8(byteCount);
        return QString();
    }
    const std::span<const std::uint8_t> bytes = readBytes(byteCount);
    if (nested_) {
        if (const QString* kept = nested_->texts().find(bytes)) {
            return *kept;
        }
    }
    std::optional<QString> text =
        nested_ ? nested_->textArena().decode(bytes) : utf8::decode(bytes);
    if (!text) {
        fail("a string is not well-formed UTF-8");
    }
    if (nested_) {
        nested_->texts().keep(bytes, *text);
    }
    return *std::move(text);
}

void ValueReader::checkUtf8(std::size_t byteCount) {
    if (!utf8::isValid(readBytes(byteCount))) {
        fail("a string is not well-formed UTF-8");
    }
}

// Returns true for null (with `out` emptied) and for an accepted kind, false for any other. `read`
// must decline without consuming anything, since stepping back one byte has to land on the type
// byte again for readValue(). Example: asked for an integer at a 3-byte string, it passes 1 + 4 +
// 3 = 8 bytes and returns false.
template <class T, class Read>
bool ValueReader::readOrNull(std::optional<T>& out, Read read) {
    if (remaining() < 1) {
        failPastEnd();
    }
    const auto type = static_cast<ValueType>(bytes_[position_]);
    if (type == ValueType::Null) {
        ++position_;
        out.reset();
        return true;
    }
    ++position_;
    if (std::optional<T> value = read(type)) {
        out = std::move(value);
        return true;
    }
    --position_;  // another kind: read past it whole
    readValue();
    return false;
}

bool ValueReader::readIntegerOrNull(std::optional<std::int64_t>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<std::int64_t> {
        if (type == ValueType::Integer) {
            return readInteger();
        }
        return std::nullopt;
    });
}

// An integer goes through readInteger() first, so it keeps that kind's rules: a stored 2.9 marked
// Integer gives 2.0, and a NaN fails. Marked Double, both come back as they are.
bool ValueReader::readNumberOrNull(std::optional<double>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<double> {
        if (type == ValueType::Integer) {
            return double(readInteger());
        }
        if (type == ValueType::Double) {
            return readBinary64();
        }
        return std::nullopt;
    });
}

bool ValueReader::readBoolOrNull(std::optional<bool>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<bool> {
        if (type == ValueType::Bool) {
            return readByte() != 0;
        }
        return std::nullopt;
    });
}

// The count is in UTF-8 bytes, not characters, hence a smallest element size of 1.
bool ValueReader::readStringOrNull(std::optional<QString>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<QString> {
        if (type == ValueType::String) {
            return readUtf8(readCount(1));
        }
        return std::nullopt;
    });
}

// Callers pass only bytes from kFirstRecordTypeByte up, so the id is not negative. With the first
// record byte at 32, byte 35 means id 3 and byte 255 means id 223, the highest.
const RecordAdapter& ValueReader::adapterOf(std::uint8_t typeByte) const {
    const int typeId = typeByte - format::kFirstRecordTypeByte;
    const RecordAdapter* adapter = records_.adapter(typeId);
    if (!adapter) {
        fail("record type id " + std::to_string(typeId) + " is not registered");
    }
    return *adapter;
}

// Expects the type byte to be consumed and depth_ to be raised for this record already. At depth 2
// or more the cache may answer instead of the adapter.
std::shared_ptr<BoxRecord> ValueReader::readRecord(std::uint8_t typeByte) {
    const RecordAdapter& adapter = adapterOf(typeByte);
    // A top-level record (depth 1) is a value of its own and never shared.
    const bool shareable = nested_ && depth_ > 1 && adapter.sharedWhenNested();
    if (shareable) {
        // The payload's length is not known yet, so the lookup gets all the bytes left and the
        // match tells how many belong to the record. The depth is passed too: bytes that fit at
        // one depth may pass the nesting limit at a deeper one.
        const NestedRecordCache::Match match =
            nested_->find(typeByte, depth_, bytes_.subspan(position_));
        // A record only checked was kept without a value: read this one.
        if (match.value && !match.value->isNull()) {
            position_ += match.length;
            return *match.value->get<std::shared_ptr<BoxRecord>>();
        }
    }
    // Only the adapter's reading shows where the payload ends. The span from here to the new
    // position is what is kept; like the span looked up, it starts after the type byte.
    const std::size_t start = position_;
    std::shared_ptr<BoxRecord> record = adapter.read(*this);
    if (!record) {
        fail("the adapter of record type id " +
             std::to_string(typeByte - format::kFirstRecordTypeByte) + " gave no record");
    }
    if (shareable) {
        nested_->keep(typeByte, depth_, bytes_.subspan(start, position_ - start), BoxValue(record));
    }
    return record;
}

// The type byte is only looked at until the kind is known, so readValue() can take another kind
// from its start. `out` is assigned after readRecord() returns, so a failure leaves it as it was.
// Any registered record type is accepted here; telling them apart is left to the caller.
bool ValueReader::readRecordOrNull(std::shared_ptr<BoxRecord>& out) {
    if (remaining() < 1) {
        failPastEnd();
    }
    const std::uint8_t type = bytes_[position_];
    if (type == std::uint8_t(ValueType::Null)) {
        ++position_;
        out.reset();
        return true;
    }
    if (type < format::kFirstRecordTypeByte) {
        readValue();  // another kind: read past it whole
        return false;
    }
    ++position_;
    if (++depth_ > format::kMaxNestingDepth) {
        fail("values are nested too deeply");
    }
    DepthGuard guard{depth_};
    out = readRecord(type);
    return true;
}

// Any match is enough here, even one kept without a value, while readRecord() needs a real record.
void ValueReader::checkRecord(std::uint8_t typeByte) {
    const RecordAdapter& adapter = adapterOf(typeByte);
    const bool shareable = nested_ && depth_ > 1 && adapter.sharedWhenNested();
    if (shareable) {
        // Bytes kept, checked or read, are bytes that check.
        const NestedRecordCache::Match match =
            nested_->find(typeByte, depth_, bytes_.subspan(position_));
        if (match.value) {
            position_ += match.length;
            return;
        }
    }
    const std::size_t start = position_;
    if (!adapter.check(*this)) {
        fail("the adapter of record type id " +
             std::to_string(typeByte - format::kFirstRecordTypeByte) + " gave no record");
    }
    // The null value marks bytes that passed a check but gave no record. readRecord() tests for
    // it, and would otherwise take a record out of an empty value.
    if (shareable) {
        nested_->keep(typeByte, depth_, bytes_.subspan(start, position_ - start), BoxValue());
    }
}

// Only records, mixed lists and maps raise the depth; scalars and the typed lists do not. A record
// inside a list inside a map is at depth 3. A new kind needs a case here and in checkValue(),
// consuming the same number of bytes in both.
BoxValue ValueReader::readValue() {
    const std::uint8_t type = readByte();
    if (type >= format::kFirstRecordTypeByte) {
        if (++depth_ > format::kMaxNestingDepth) {
            fail("values are nested too deeply");
        }
        DepthGuard guard{depth_};
        return BoxValue(readRecord(type));
    }
    switch (static_cast<ValueType>(type)) {
        case ValueType::Null:
            return BoxValue();
        case ValueType::Integer:
            return BoxValue(readInteger());
        case ValueType::Double:
            return BoxValue(readBinary64());
        case ValueType::Bool:
            return BoxValue(readByte() != 0);
        case ValueType::String:
            return BoxValue(readUtf8(readCount(1)));
        case ValueType::ByteList: {
            const auto bytes = readBytes(readCount(1));
            return BoxValue(
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        }
        case ValueType::IntegerList: {
            // Each element takes exactly 8 bytes, so the count check alone bounds the allocation:
            // 80 bytes left allow at most 10 integers. The whole list can therefore be sized at
            // once.
            std::vector<std::int64_t> list(readCount(8));
            for (auto& element : list) {
                element = readInteger();
            }
            return BoxValue(std::move(list));
        }
        case ValueType::DoubleList: {
            std::vector<double> list(readCount(8));
            for (auto& element : list) {
                element = readBinary64();
            }
            return BoxValue(std::move(list));
        }
        case ValueType::BoolList: {
            std::vector<bool> list(readCount(1));
            // Goes by index because std::vector<bool> hands out proxies, to which the `auto&` of
            // the loops above cannot bind.
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i] = readByte() != 0;
            }
            return BoxValue(std::move(list));
        }
        case ValueType::StringList: {
            // Even an empty string takes the 4 bytes of its own count, so that is the smallest
            // element size.
            const std::uint32_t count = readCount(4);
            QStringList list;
            list.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                list.append(readUtf8(readCount(1)));
            }
            return BoxValue(std::move(list));
        }
        case ValueType::MixedList:
        case ValueType::Map: {
            if (++depth_ > format::kMaxNestingDepth) {
                fail("values are nested too deeply");
            }
            DepthGuard guard{depth_};
            if (static_cast<ValueType>(type) == ValueType::MixedList) {
                // Grown element by element: a nested element's own count must not multiply
                // what is allocated ahead of the bytes that back it.
                const std::uint32_t count = readCount(1);
                BoxList list;
                list.reserve(std::min<std::uint32_t>(count, kReserveLimit));
                for (std::uint32_t i = 0; i < count; ++i) {
                    list.push_back(readValue());
                }
                return BoxValue(std::move(list));
            }
            // A pair takes at least two bytes, one type byte each for key and value, as when both
            // are null.
            const std::uint32_t count = readCount(2);
            BoxMap map;
            map.reserve(std::min<std::uint32_t>(count, kReserveLimit));
            for (std::uint32_t i = 0; i < count; ++i) {
                // The key lies before its value in the bytes, so it is read first. It may be of
                // any kind, and repeated keys are not looked for here.
                BoxValue key = readValue();
                map.push_back({std::move(key), readValue()});
            }
            return BoxValue(std::move(map));
        }
    }
    // Every case above returns, so only a byte below the record range that matches no kind gets
    // here.
    fail("unknown value type byte " + std::to_string(type));
}

// Gives three outcomes: null returns true with `present` false, the accepted kind returns true
// with `present` true, and another kind returns false with `present` false. As in readOrNull(), a
// declining `check` must not have moved the position.
template <class Check>
bool ValueReader::checkOrNull(bool& present, Check check) {
    if (remaining() < 1) {
        failPastEnd();
    }
    const auto type = static_cast<ValueType>(bytes_[position_]);
    present = false;
    ++position_;
    if (type == ValueType::Null) {
        return true;
    }
    if (check(type)) {
        present = true;
        return true;
    }
    --position_;  // another kind: checked past whole
    checkValue();
    return false;
}

bool ValueReader::checkIntegerOrNull(bool& present) {
    return checkOrNull(present, [this](ValueType type) {
        if (type == ValueType::Integer) {
            // The number is dropped, but decoding it is still needed: a NaN or an infinity must
            // fail here as it does when read.
            readInteger();
            return true;
        }
        return false;
    });
}

bool ValueReader::checkNumberOrNull(bool& present) {
    return checkOrNull(present, [this](ValueType type) {
        if (type == ValueType::Integer) {
            readInteger();
            return true;
        }
        if (type == ValueType::Double) {
            readBinary64();
            return true;
        }
        return false;
    });
}

bool ValueReader::checkBoolOrNull(bool& present) {
    return checkOrNull(present, [this](ValueType type) {
        if (type == ValueType::Bool) {
            readByte();
            return true;
        }
        return false;
    });
}

bool ValueReader::checkStringOrNull(bool& present) {
    return checkOrNull(present, [this](ValueType type) {
        if (type == ValueType::String) {
            checkUtf8(readCount(1));
            return true;
        }
        return false;
    });
}

// Stricter than readRecordOrNull(): a record of another type is checked to its end and then
// answered with false, as is a value that is no record.
bool ValueReader::checkRecordOrNull(std::type_index type, bool& present) {
    if (remaining() < 1) {
        failPastEnd();
    }
    const std::uint8_t typeByte = bytes_[position_];
    present = false;
    if (typeByte == std::uint8_t(ValueType::Null)) {
        ++position_;
        return true;
    }
    const RecordAdapter* adapter = typeByte >= format::kFirstRecordTypeByte
                                       ? records_.adapter(typeByte - format::kFirstRecordTypeByte)
                                       : nullptr;
    // An unregistered record type fails inside this call. A null adapter after it therefore means
    // the value was no record at all.
    checkValue();
    present = adapter && adapter->recordType() == type;
    return present;
}

// Must accept, refuse and consume what readValue() does, case by case; otherwise a check and a
// reading of the same bytes would disagree.
void ValueReader::checkValue() {
    const std::uint8_t type = readByte();
    if (type >= format::kFirstRecordTypeByte) {
        if (++depth_ > format::kMaxNestingDepth) {
            fail("values are nested too deeply");
        }
        DepthGuard guard{depth_};
        checkRecord(type);
        return;
    }
    switch (static_cast<ValueType>(type)) {
        case ValueType::Null:
            return;
        case ValueType::Integer:
            readInteger();
            return;
        case ValueType::Double:
            readBinary64();
            return;
        case ValueType::Bool:
            readByte();
            return;
        case ValueType::String:
            checkUtf8(readCount(1));
            return;
        case ValueType::ByteList:
            readBytes(readCount(1));
            return;
        case ValueType::IntegerList:
            // Integers are taken one by one because each can fail as not finite. Any 8 bytes make
            // a double, so the list below is passed over in one step.
            for (std::uint32_t i = readCount(8); i > 0; --i) {
                readInteger();
            }
            return;
        case ValueType::DoubleList:
            // Widened before multiplying, so that the byte size is not worked out in 32 bits.
            readBytes(std::size_t(readCount(8)) * 8);
            return;
        case ValueType::BoolList:
            readBytes(readCount(1));
            return;
        case ValueType::StringList:
            // The count is read once, when the loop starts; each round then reads one string's own
            // length and bytes.
            for (std::uint32_t i = readCount(4); i > 0; --i) {
                checkUtf8(readCount(1));
            }
            return;
        case ValueType::MixedList:
        case ValueType::Map: {
            if (++depth_ > format::kMaxNestingDepth) {
                fail("values are nested too deeply");
            }
            DepthGuard guard{depth_};
            if (static_cast<ValueType>(type) == ValueType::MixedList) {
                for (std::uint32_t i = readCount(1); i > 0; --i) {
                    checkValue();
                }
                return;
            }
            // The count is of pairs, so each round checks two values: a count of 3 means six
            // values in a row.
            for (std::uint32_t i = readCount(2); i > 0; --i) {
                checkValue();
                checkValue();
            }
            return;
        }
    }
    fail("unknown value type byte " + std::to_string(type));
}

}  // namespace box_store
