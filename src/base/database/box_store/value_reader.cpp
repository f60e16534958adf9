/*
 * Decodes plaintext values from a span of bytes, with position_ marking the next unread byte.
 * readValue takes a type byte and dispatches on it: lists and maps recurse into it, and records go
 * to their registered adapter, which calls back into this reader for the payload. The OrNull
 * methods serve callers that expect one kind and want it without a BoxValue around it. Lengths and
 * counts are checked against the bytes left before they are used, and malformed input ends in
 * fail(), which throws.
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
#include "database/box_store/record_registry.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

using format::ValueType;

namespace {
// Caps what a mixed list or map reserves ahead: a count of 5000 reserves 1024 elements, and the
// container grows for the rest as they are decoded.
constexpr std::uint32_t kReserveLimit = 1024;
}  // namespace

// Only a view of the bytes is kept, so they must outlive the reader. A null `nested` turns the
// sharing of nested records off.
ValueReader::ValueReader(std::span<const std::uint8_t> bytes, const RecordRegistry& records,
                         NestedRecordCache* nested, Texts texts)
    : bytes_(bytes), records_(records), nested_(nested), texts_(texts) {}

// The offset is where reading stood when the problem was noticed; for a malformed string that is
// already past its bytes.
void ValueReader::fail(const std::string& what) const {
    throw ValueDecodeError(what + " (at plaintext byte " + std::to_string(position_) + ")");
}

std::uint8_t ValueReader::readByte() {
    if (remaining() < 1) {
        fail("the value runs past the end of its frame");
    }
    return bytes_[position_++];
}

std::uint32_t ValueReader::readUint32() {
    if (remaining() < 4) {
        fail("the value runs past the end of its frame");
    }
    // Little-endian, assembled byte by byte so that neither alignment nor the host's byte order
    // matters: 01 02 00 00 gives 1 + 2 * 256 = 513.
    const std::uint8_t* p = bytes_.data() + position_;
    position_ += 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::span<const std::uint8_t> ValueReader::readBytes(std::size_t count) {
    // Comparing with what is left, instead of adding count to position_, cannot overflow for a
    // huge count.
    if (remaining() < count) {
        fail("the value runs past the end of its frame");
    }
    // The result points into the frame and is not a copy; callers that keep the data must copy it.
    auto span = bytes_.subspan(position_, count);
    position_ += count;
    return span;
}

double ValueReader::readBinary64() {
    // The low half is stored first. Two statements fix the order of the reads, which operands of a
    // single expression would not.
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
    // Casting a double outside the int64 range is undefined, so the limits are handled before the
    // cast. 1e19 gives the maximum; -2^63 itself fits and is cast; 3.9 gives 3 and -3.9 gives -3.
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
    // Integers are stored as binary64, so NaN and the infinities can turn up here and are refused.
    if (!binary64ToInteger(readBinary64(), value)) {
        fail("an integer is not a finite number");
    }
    return value;
}

std::uint32_t ValueReader::readCount(std::size_t minElementSize) {
    const std::uint32_t count = readUint32();
    // Each element takes at least minElementSize bytes, which exposes an impossible count before
    // anything is allocated for it. With 20 bytes left and elements of 8, 20 / 8 = 2, so a count
    // of 3 fails. Dividing avoids the overflow that multiplying the count could cause.
    if (minElementSize > 0 && count > remaining() / minElementSize) {
        fail("a count of " + std::to_string(count) + " runs past the end of its frame");
    }
    return count;
}

QString ValueReader::readUtf8(std::size_t byteCount) {
    // In this mode the text is validated and its bytes are consumed, but callers get an empty
    // string in its place.
    if (texts_ == Texts::checkedOnly) {
        if (!utf8::isValid(readBytes(byteCount))) {
            fail("a string is not well-formed UTF-8");
        }
        return QString();
    }
    std::optional<QString> text = utf8::decode(readBytes(byteCount));
    if (!text) {
        fail("a string is not well-formed UTF-8");
    }
    return *std::move(text);
}

// Reads a null or a value of the kind that `read` accepts, returning true. For another kind it
// returns false, leaves `out` unchanged and still consumes the whole value, so the caller can go
// on with the next one. `read` must consume nothing when it returns nullopt, because only the type
// byte is stepped back over.
template <class T, class Read>
bool ValueReader::readOrNull(std::optional<T>& out, Read read) {
    if (remaining() < 1) {
        fail("the value runs past the end of its frame");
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

bool ValueReader::readNumberOrNull(std::optional<double>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<double> {
        // An integer is widened to double, as RecordFields::number does.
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

bool ValueReader::readStringOrNull(std::optional<QString>& out) {
    return readOrNull(out, [this](ValueType type) -> std::optional<QString> {
        if (type == ValueType::String) {
            return readUtf8(readCount(1));
        }
        return std::nullopt;
    });
}

BoxValue ValueReader::readRecord(std::uint8_t typeByte) {
    // Undoes the offset added on writing: type byte 32 is id 0 and 255 is id 223.
    const int typeId = typeByte - format::kFirstRecordTypeByte;
    const RecordAdapter* adapter = records_.adapter(typeId);
    if (!adapter) {
        fail("record type id " + std::to_string(typeId) + " is not registered");
    }
    // A top-level record (depth 1) is a value of its own and never shared.
    const bool shareable = nested_ && depth_ > 1 && adapter->sharedWhenNested();
    if (shareable) {
        // The length of the encoded record is not known yet, so the cache is given all the bytes
        // that remain. On a match, the length it reports is skipped and the adapter is not called.
        const NestedRecordCache::Match match =
            nested_->find(typeByte, depth_, bytes_.subspan(position_));
        if (match.value) {
            position_ += match.length;
            return *match.value;
        }
    }
    // The adapter moves position_, so the start is noted to give the cache exactly the bytes this
    // record took.
    const std::size_t start = position_;
    std::shared_ptr<BoxRecord> record = adapter->read(*this);
    if (!record) {
        fail("the adapter of record type id " + std::to_string(typeId) + " gave no record");
    }
    BoxValue value(std::move(record));
    if (shareable) {
        nested_->keep(typeByte, depth_, bytes_.subspan(start, position_ - start), value);
    }
    return value;
}

BoxValue ValueReader::readValue() {
    const std::uint8_t type = readByte();
    if (type >= format::kFirstRecordTypeByte) {
        // Records, mixed lists and maps share one depth count. The limit bounds the recursion,
        // which crafted or damaged input could otherwise drive until the stack runs out.
        if (++depth_ > format::kMaxNestingDepth) {
            fail("values are nested too deeply");
        }
        DepthGuard guard{depth_};
        return readRecord(type);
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
            // Sized at once, since the count has been checked against 8 bytes per element that are
            // really there.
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
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i] = readByte() != 0;
            }
            return BoxValue(std::move(list));
        }
        case ValueType::StringList: {
            // A string takes at least the 4 bytes of its length, even when it is empty.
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
            // A pair takes at least 2 bytes, one type byte each for key and value.
            const std::uint32_t count = readCount(2);
            BoxMap map;
            map.reserve(std::min<std::uint32_t>(count, kReserveLimit));
            for (std::uint32_t i = 0; i < count; ++i) {
                // The key precedes its value in the bytes. Pairs are appended in stored order,
                // with no check here for a repeated key.
                BoxValue key = readValue();
                map.push_back({std::move(key), readValue()});
            }
            return BoxValue(std::move(map));
        }
    }
    // Reached by type bytes below the record range that match no case above.
    fail("unknown value type byte " + std::to_string(type));
}

}  // namespace box_store
