/*
 * Encodes values as a type byte followed by a payload, appended to a buffer that the caller owns.
 * writeValue chooses the encoding by kind and calls itself for the elements of mixed lists and
 * maps; writeRecord passes this writer on to the record's adapter, which writes its fields through
 * it. Both count into depth_, so the nesting limit covers lists, maps and records together. Output
 * already appended stays in the buffer when a later part throws.
 */
#include "database/box_store/value_writer.h"

#include <bit>
#include <cstring>

#include "core/store_error.h"
#include "database/box_store/depth_guard.h"
#include "database/box_store/format.h"
#include "database/box_store/record_registry.h"

namespace box_store {

using format::ValueType;

ValueWriter::ValueWriter(std::vector<std::uint8_t>& out, const RecordRegistry& records)
    : out_(out), records_(records) {}

// Lowest byte first, whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
void ValueWriter::writeUint32(std::uint32_t value) {
    const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                   std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    out_.insert(out_.end(), bytes, bytes + 4);
}

void ValueWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void ValueWriter::writeCount(std::size_t count) {
    // Checked before the cast, which would cut 4294967296 down to a count of 0.
    if (count > 0xFFFFFFFFu) {
        throw StoreError(QStringLiteral("a value holds more than 4294967295 elements"));
    }
    writeUint32(static_cast<std::uint32_t>(count));
}

// Call this before constructing the DepthGuard. When the limit is passed the guard does not exist
// yet, so the increment has to be taken back here for depth_ to stay right after the throw.
void ValueWriter::enter() {
    if (++depth_ > format::kMaxNestingDepth) {
        --depth_;
        throw StoreError(QStringLiteral("a value is nested more than %1 levels deep")
                             .arg(format::kMaxNestingDepth));
    }
}

void ValueWriter::writeNull() {
    writeByte(std::uint8_t(ValueType::Null));
}

void ValueWriter::writeInteger(std::int64_t value) {
    writeByte(std::uint8_t(ValueType::Integer));
    // Integers are stored as binary64, so they are exact up to 2^53 in magnitude; beyond that they
    // may round, as 9007199254740993 becomes 9007199254740992. The low half goes first: 1 is
    // 0x3FF0000000000000 and ends in the bytes F0 3F.
    const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(value));
    writeUint32(std::uint32_t(bits));
    writeUint32(std::uint32_t(bits >> 32));
}

void ValueWriter::writeDouble(double value) {
    writeByte(std::uint8_t(ValueType::Double));
    // The bit pattern is copied unchanged, so negative zero and NaN keep their bits. 1.0 has the
    // same eight bytes as the integer 1, and the type byte alone tells them apart.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    writeUint32(std::uint32_t(bits));
    writeUint32(std::uint32_t(bits >> 32));
}

void ValueWriter::writeBool(bool value) {
    writeByte(std::uint8_t(ValueType::Bool));
    writeByte(value ? 1 : 0);
}

void ValueWriter::writeStringPayload(QStringView value) {
    // Count placeholder, then the UTF-8 bytes encoded in place.
    const std::size_t countAt = out_.size();
    // Room is made for the largest encoding the text could need, because its real UTF-8 length is
    // known after encoding. The position is kept as an offset, and the pointer is taken after the
    // resize, since growing the vector can move its storage.
    out_.resize(countAt + 4 + std::size_t(utf8_.requiredSpace(value.size())));
    char* begin = reinterpret_cast<char*>(out_.data() + countAt + 4);
    char* end = utf8_.appendToBuffer(begin, value);
    const std::size_t bytes = std::size_t(end - begin);
    // Cuts off the unused room, so that the next value follows directly. A text of one "é" ends up
    // as the count 2 and two bytes.
    out_.resize(countAt + 4 + bytes);
    if (bytes > 0xFFFFFFFFu) {
        throw StoreError(QStringLiteral("a string is longer than 4294967295 bytes"));
    }
    // Fills in the placeholder in the byte order of writeUint32, which could not be used here
    // because it appends.
    for (int i = 0; i < 4; ++i) {
        out_[countAt + i] = std::uint8_t(bytes >> (8 * i));
    }
}

void ValueWriter::writeString(QStringView value) {
    writeByte(std::uint8_t(ValueType::String));
    writeStringPayload(value);
}

void ValueWriter::writeRecord(const BoxRecord& record) {
    // Looked up before the depth is raised or a byte is written, so an unregistered type adds
    // nothing to the buffer.
    const std::optional<int> typeId = records_.typeIdOf(record);
    if (!typeId) {
        throw StoreError(QStringLiteral("a record of type %1 cannot be stored: its type is not "
                                        "registered")
                             .arg(QString::fromLatin1(typeid(record).name())));
    }
    // The level stays taken until the adapter returns, so a record that the adapter writes as a
    // field counts one level deeper.
    enter();
    DepthGuard guard{depth_};
    writeByte(std::uint8_t(*typeId + format::kFirstRecordTypeByte));
    records_.adapter(*typeId)->write(record, *this);
}

void ValueWriter::writeFieldCount(int count) {
    // Tested before narrowing to one byte, where 256 would turn into 0. The adapter must follow
    // with as many writeField calls as it announces, as the fields are not counted here.
    if (count < 0 || count > 255) {
        throw StoreError(QStringLiteral("a record has %1 fields; at most 255 fit").arg(count));
    }
    writeByte(std::uint8_t(count));
}

void ValueWriter::writeFieldIndex(int index) {
    if (index < 0 || index > 255) {
        throw StoreError(QStringLiteral("field index %1 is outside 0 to 255").arg(index));
    }
    writeByte(std::uint8_t(index));
}

void ValueWriter::writeValue(const BoxValue& value) {
    using Kind = BoxValue::Kind;
    // get is dereferenced without a test because kind() has just named the type held; a new kind
    // needs its case and the matching type together.
    switch (value.kind()) {
        case Kind::Null:
            writeNull();
            return;
        case Kind::Integer:
            writeInteger(*value.get<std::int64_t>());
            return;
        case Kind::Double:
            writeDouble(*value.get<double>());
            return;
        case Kind::Bool:
            writeBool(*value.get<bool>());
            return;
        case Kind::String:
            writeString(*value.get<QString>());
            return;
        case Kind::ByteList: {
            const QByteArray& bytes = *value.get<QByteArray>();
            writeByte(std::uint8_t(ValueType::ByteList));
            writeCount(std::size_t(bytes.size()));
            out_.insert(out_.end(), bytes.begin(), bytes.end());
            return;
        }
        case Kind::IntegerList: {
            const auto& list = *value.get<std::vector<std::int64_t>>();
            // Lists of one element type carry a single type byte, and their elements have none:
            // three integers take 1 + 4 + 24 = 29 bytes. They cannot nest, so they do not call
            // enter.
            writeByte(std::uint8_t(ValueType::IntegerList));
            writeCount(list.size());
            for (std::int64_t element : list) {
                const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(element));
                writeUint32(std::uint32_t(bits));
                writeUint32(std::uint32_t(bits >> 32));
            }
            return;
        }
        case Kind::DoubleList: {
            const auto& list = *value.get<std::vector<double>>();
            writeByte(std::uint8_t(ValueType::DoubleList));
            writeCount(list.size());
            for (double element : list) {
                const auto bits = std::bit_cast<std::uint64_t>(element);
                writeUint32(std::uint32_t(bits));
                writeUint32(std::uint32_t(bits >> 32));
            }
            return;
        }
        case Kind::BoolList: {
            const auto& list = *value.get<std::vector<bool>>();
            writeByte(std::uint8_t(ValueType::BoolList));
            writeCount(list.size());
            for (bool element : list) {
                writeByte(element ? 1 : 0);
            }
            return;
        }
        case Kind::StringList: {
            const auto& list = *value.get<QStringList>();
            writeByte(std::uint8_t(ValueType::StringList));
            writeCount(std::size_t(list.size()));
            for (const QString& element : list) {
                // Payload without a type byte, unlike writeString, as the list's own type byte
                // covers its elements.
                writeStringPayload(element);
            }
            return;
        }
        case Kind::MixedList: {
            const auto& list = *value.get<BoxList>();
            // Elements here are complete values with their own type bytes and may be lists, maps
            // or records again, so this level is counted.
            enter();
            DepthGuard guard{depth_};
            writeByte(std::uint8_t(ValueType::MixedList));
            writeCount(list.size());
            for (const BoxValue& element : list) {
                writeValue(element);
            }
            return;
        }
        case Kind::Map: {
            const auto& map = *value.get<BoxMap>();
            enter();
            DepthGuard guard{depth_};
            writeByte(std::uint8_t(ValueType::Map));
            // Counts entries, not values: a map of two entries writes 2 and then four values, each
            // key directly before its value.
            writeCount(map.size());
            for (const BoxMapEntry& entry : map) {
                writeValue(entry.first);
                writeValue(entry.second);
            }
            return;
        }
        case Kind::Record:
            // The first star gives the shared pointer and the second the record, so the pointer
            // must be set.
            writeRecord(**value.get<std::shared_ptr<BoxRecord>>());
            return;
    }
}

}  // namespace box_store
