// The plaintext value encoding: known bytes, round trips, and malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/record_registry.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

// Checks the byte format of a single value from both sides. The fixture keeps one registry that
// encode hands to a ValueWriter and decode to a ValueReader, so records go out and come back
// through the same adapter. Fixed hex strings pin the layout, since a round trip alone would still
// pass if writer and reader changed together. The later tests cover numeric limits, nested
// records, refused input and the rules of the registry itself.
class ValueCodec : public ::testing::Test {
  protected:
    ValueCodec() { records.registerAdapter(kNoteTypeId, std::make_unique<NoteAdapter>()); }

    QByteArray encode(const BoxValue& value) {
        std::vector<std::uint8_t> out;
        ValueWriter writer(out, records);
        writer.writeValue(value);
        return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
    }
    BoxValue decode(const QByteArray& bytes) {
        ValueReader reader(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()),
            records);
        return reader.readValue();
    }

    RecordRegistry records;
};

TEST_F(ValueCodec, EncodesKnownBytes) {
    // The type byte comes first, then the payload with its low byte first: the integer 1 is 01
    // followed by the double 1.0, 0x3ff0000000000000, as 000000000000f03f. String counts are
    // bytes, not characters, so the single Arabic letter has count 2. Typed lists leave out the
    // type byte of their elements, while mixed lists and maps repeat it for each one.
    const struct {
        BoxValue value;
        const char* hex;
    } cases[] = {
        {BoxValue(), "00"},
        {BoxValue(1), "01000000000000f03f"},
        {BoxValue(-2.5), "0200000000000004c0"},
        {BoxValue(true), "0301"},
        {BoxValue("ab"), "04020000006162"},
        {BoxValue(QStringLiteral("ش")), "0402000000d8b4"},
        {BoxValue(QByteArray("\x01\x02", 2)), "05020000000102"},
        {BoxValue(std::vector<std::int64_t>{2}),
         "0601000000"
         "0000000000000040"},
        {BoxValue(std::vector<double>{}), "0700000000"},
        {BoxValue(std::vector<bool>{true, false}), "08020000000100"},
        {BoxValue(QStringList{"a", ""}),
         "0902000000"
         "0100000061"
         "00000000"},
        {BoxValue(BoxList{BoxValue(), BoxValue(false)}),
         "0a02000000"
         "00"
         "0300"},
        {BoxValue(BoxMap{{BoxValue("k"), BoxValue(true)}}),
         "0b01000000"
         "04010000006b"
         "0301"},
        // Type byte 5 + 32, three fields: 0 -> 7, 1 -> "x", 2 -> null.
        {BoxValue(makeNote(7, "x")),
         "25"
         "03"
         "00"
         "01"
         "0000000000001c40"
         "01"
         "040100000078"
         "02"
         "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.value).toHex(), QByteArray(c.hex)) << c.hex;
    }
}

TEST_F(ValueCodec, RoundTripsEveryKind) {
    const BoxValue values[] = {
        BoxValue(),
        BoxValue(std::int64_t(-123456789)),
        BoxValue(3.25),
        BoxValue(false),
        BoxValue(QStringLiteral("واژه 😀")),
        BoxValue(QByteArray("\0\xff", 2)),
        BoxValue(std::vector<std::int64_t>{0, -1, 1 << 30}),
        BoxValue(std::vector<double>{0.5, -0.0}),
        BoxValue(std::vector<bool>{true, true, false}),
        BoxValue(QStringList{"x", "ی"}),
        BoxValue(BoxList{BoxValue(1), BoxValue("s"), BoxValue(BoxList{BoxValue()})}),
        BoxValue(BoxMap{{BoxValue(1), BoxValue("one")}, {BoxValue("two"), BoxValue(2.0)}}),
    };
    for (const BoxValue& value : values) {
        EXPECT_EQ(decode(encode(value)), value) << encode(value).toHex().toStdString();
    }
}

TEST_F(ValueCodec, IntegersTravelAsBinary64) {
    // 2^53 + 1 = 9007199254740993 lies halfway between two doubles and rounds to the even one,
    // 9007199254740992, so it comes back one smaller.
    const std::int64_t twoTo53 = std::int64_t(1) << 53;
    EXPECT_EQ(*decode(encode(BoxValue(twoTo53 + 1))).get<std::int64_t>(), twoTo53);
    // The largest int64 becomes 2^63 as a double and saturates on the way back.
    EXPECT_EQ(
        *decode(encode(BoxValue(std::numeric_limits<std::int64_t>::max()))).get<std::int64_t>(),
        std::numeric_limits<std::int64_t>::max());
    // Truncation toward zero for a stored -2.75 (as another writer could leave it).
    EXPECT_EQ(*decode(QByteArray::fromHex("0100000000000006c0")).get<std::int64_t>(), -2);
}

TEST_F(ValueCodec, RecordsNestInline) {
    auto grandparent = makeNote(1, "a");
    // Each parent is written inside its child, so three notes become one value with ids 3, 2 and 1
    // from the outside in.
    auto note = makeNote(3, "c", makeNote(2, "b", grandparent));
    const BoxValue back = decode(encode(BoxValue(note)));
    auto read = back.record<Note>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "c");
    ASSERT_TRUE(read->parent && read->parent->parent);
    EXPECT_EQ(read->parent->parent->id, 1);
    EXPECT_FALSE(read->parent->parent->parent);
}

TEST_F(ValueCodec, MalformedPlaintextIsADecodeError) {
    // Counts come from the input and may promise far more than follows: 06ffffffff00 claims
    // 4294967295 integers with one byte behind them. Setting memory aside by such a count could
    // end in std::bad_alloc, which the check below does not accept.
    const char* cases[] = {
        "",                    // nothing at all
        "0c",                  // reserved type byte 12
        "0d",                  // unused type byte 13
        "1f",                  // unused type byte 31
        "28",                  // record type id 8: not registered
        "01000000",            // integer cut short
        "010000000000f8ff7f",  // integer that is NaN
        "0405000000616263",    // string count past the end
        "0402000000c0af",      // overlong UTF-8
        "0403000000eda080",    // UTF-8 encoded surrogate
        "06ffffffff00",        // huge count, nothing behind it
        "0affffff7f",          // huge mixed list count
        "0b0100000000",        // map entry without its value
        "2501000103",          // record field with a cut-short boolean
        "25010001"
        "0400000000",  // Note.id holding a string: wrong kind
    };
    for (const char* hex : cases) {
        EXPECT_THROW(decode(QByteArray::fromHex(hex)), ValueDecodeError) << hex;
    }
}

TEST_F(ValueCodec, DeepNestingIsRefusedBothWays) {
    // Every level is a mixed list with count 1, and a null closes the innermost one. The bytes are
    // well formed, so depth is the only ground for refusing them; a reader that recursed without a
    // limit could run out of stack.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i) {
        deep += QByteArray::fromHex("0a01000000");
    }
    deep += QByteArray::fromHex("00");
    EXPECT_THROW(decode(deep), ValueDecodeError);

    BoxValue nested;
    // Each pass wraps the previous value in a list of one, giving 300 levels. The writer refuses
    // with StoreError, the reader with ValueDecodeError.
    for (int i = 0; i < 300; ++i) {
        nested = BoxValue(BoxList{nested});
    }
    EXPECT_THROW(encode(nested), StoreError);
}

// No adapter is registered for this type, so the writer has no type id to put in front of it.
struct Unregistered : BoxRecord {};

TEST_F(ValueCodec, UnregisteredRecordCannotBeEncoded) {
    EXPECT_THROW(encode(BoxValue(std::make_shared<Unregistered>())), StoreError);
}

TEST(RecordRegistryRules, RefusesBadAndDuplicateRegistrations) {
    // Type ids share one byte with the built-in kinds, offset by 32: 223 gives 255, the largest a
    // byte holds, and 224 would need 256. Refused calls must leave nothing behind, or the adapter
    // type tried under -1 and 224 would already count as registered and 223 would fail.
    RecordRegistry records;
    EXPECT_THROW(records.registerAdapter(-1, std::make_unique<NoteAdapter>()), StoreError);
    EXPECT_THROW(records.registerAdapter(224, std::make_unique<NoteAdapter>()), StoreError);
    EXPECT_THROW(records.registerAdapter(3, nullptr), StoreError);
    records.registerAdapter(223, std::make_unique<NoteAdapter>());
    EXPECT_THROW(records.registerAdapter(223, std::make_unique<NoteAdapter>()), StoreError);
    // The same C++ type under a second id would make writing ambiguous.
    EXPECT_THROW(records.registerAdapter(0, std::make_unique<NoteAdapter>()), StoreError);
}

}  // namespace
