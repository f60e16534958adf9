// The store check looks at every stored value without making it (ValueReader::checkValue and
// the layouts' check): it must accept and refuse exactly what reading the value does, with
// the same problem, and end at the same byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "database/box_store/box_store.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"
#include "database/layouts/stored_record.h"
#include "model/download_intent.h"
#include "store_fixture.h"
#include "unit/records/record_samples.h"

using box_store::NestedRecordCache;
using box_store::ValueReader;
using box_store::ValueWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {

template <class T>
Bytes encode(const T& record) {
    Bytes out;
    ValueWriter writer(out, Boxes::store().records());
    writer.writeRecord(StoredRecord<T>(record));
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        for (const std::uint8_t byte : part) {
            out.push_back(byte);
        }
    }
    return out;
}

// A number value: its type byte and its eight bytes.
Bytes number(double v) {
    Bytes out(9, 1);
    std::memcpy(out.data() + 1, &v, 8);  // little-endian machine
    return out;
}

// A category whose parents nest `depth` records deep in all.
Bytes nestedCategories(int depth) {
    Bytes out;
    for (int i = 1; i < depth; ++i) {
        out.insert(out.end(), {37, 1, 10});
    }
    out.insert(out.end(), {37, 0});
    return out;
}

struct Outcome {
    bool good = false;
    std::string problem;
    std::size_t end = 0;  // where the value ended, or where it failed

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.good ? "good" : "fails: " + o.problem) << " at " << o.end;
}

// Reads the value as an opening does (texts made), or checks it; a cache, when given, is the
// one a whole walk would share from frame to frame.
Outcome outcome(const Bytes& bytes, bool check, NestedRecordCache* nested = nullptr) {
    ValueReader reader(bytes, Boxes::store().records(), nested,
                       check ? ValueReader::Texts::checkedOnly : ValueReader::Texts::kept);
    Outcome o;
    try {
        if (check) {
            reader.checkValue();
        } else {
            const box_store::BoxValue value = reader.readValue();
            (void)value;
        }
        o.good = true;
    } catch (const box_store::ValueDecodeError& e) {
        o.problem = e.what();
    }
    o.end = reader.position();
    return o;
}

class RecordCheckTest : public StoreTest {};

TEST_F(RecordCheckTest, AgreesWithReadingOnHandMadePayloads) {
    const Bytes userType = {32};
    const Bytes text = {4, 1, 0, 0, 0, 'x'};
    const Bytes notUtf8 = {4, 2, 0, 0, 0, 0xC3, 0x28};
    struct Case {
        const char* what;
        Bytes bytes;
        bool good;
    };
    const std::vector<Case> cases = {
        {"a full word, nested user and categories", encode(samples::dictionary()), true},
        {"a suggestion", encode(samples::suggestion()), true},
        {"a user with every field null", encode(User{}), true},
        {"a text where the id belongs", cat({userType, {1, 0}, text}), false},
        {"a text id replaced by null later", cat({userType, {2, 0}, text, {0, 0}}), true},
        {"a right id spoilt by a later text", cat({userType, {2, 0}, number(5), {0}, text}), false},
        {"a spoilt id mended by a later number",
         cat({userType, {3, 0}, number(5), {0}, text, {0}, number(6)}), true},
        {"an integer that is not finite", cat({userType, {1, 0}, number(std::nan(""))}), false},
        {"an infinite number in an unknown field",
         cat({userType, {1, 40}, number(std::numeric_limits<double>::infinity())}), false},
        {"a fractional number for an integer", cat({userType, {1, 0}, number(2.5)}), true},
        {"an unknown field holding a nested word",
         cat({userType, {1, 41}, encode(samples::dictionary())}), true},
        {"an unknown field holding bad UTF-8 in a list",
         {32, 1, 41, 9, 1, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0x28},
         false},
        {"an unknown field holding a map", cat({userType, {1, 41, 11, 1, 0, 0, 0}, text, text}),
         true},
        {"unknown fields holding lists of every kind",
         cat({userType,
              {6, 41, 7, 1, 0, 0, 0},
              Bytes(8, 0),
              {42, 6, 2, 0, 0, 0},
              Bytes(16, 0),
              {43, 8, 3, 0, 0, 0, 1, 0, 1, 44, 5, 2, 0, 0, 0, 9, 9, 45, 10, 2, 0, 0, 0},
              text,
              number(1),
              {46, 9, 1, 0, 0, 0, 1, 0, 0, 0, 'y'}}),
         true},
        {"an integer list holding a number that is not finite",
         cat({userType, {1, 41, 6, 1, 0, 0, 0}, Bytes(6, 0), {0xF0, 0x7F}}), false},
        {"a string list running past its end", cat({userType, {1, 41, 9, 9, 0, 0, 0}}), false},
        {"categories nested as deep as allowed", nestedCategories(200), true},
        {"categories nested one deeper", nestedCategories(201), false},
        {"a word whose category holds a user", {35, 1, 4, 32, 0}, false},
        {"a word whose category is an unregistered type", {35, 1, 4, 200, 0}, false},
        {"a word whose category is a text", cat({{35, 1, 4}, text}), false},
        {"a word without its category (null)", {35, 1, 4, 0}, true},
        {"an intent without its category", cat({{132, 2, 1}, number(3), {2}, text}), false},
        {"an intent whose category is null", {132, 1, 0, 0}, false},
        {"an app configuration without its font size", cat({{42, 1, 1}, number(1)}), false},
        {"a name that is not UTF-8", cat({{35, 1, 5}, notUtf8}), false},
        {"a count past the end of the field table", {32, 3, 0, 0}, false},
        {"an unknown value type byte", {35, 1, 6, 17}, false},
        {"an unregistered record at the top", {250, 0}, false},
    };
    for (const Case& c : cases) {
        const Outcome read = outcome(c.bytes, false);
        EXPECT_EQ(read.good, c.good) << c.what << ": " << read;
        EXPECT_EQ(outcome(c.bytes, true), read) << c.what;
    }
}

// Every way a stored word can be cut short or have a byte changed, read and checked alike,
// the nested records shared through one cache per way of reading as in a walk.
TEST_F(RecordCheckTest, AgreesWithReadingOnEveryCutAndChangedByte) {
    DownloadIntent intent;
    intent.category = samples::category(2);
    intent.wordCount = 3;
    intent.wordsDigest = QStringLiteral("ab");
    for (const Bytes& good : {encode(samples::dictionary()), encode(intent)}) {
        NestedRecordCache readCache;
        NestedRecordCache checkCache;
        int failures = 0;
        auto compare = [&](const Bytes& bytes, const std::string& how) {
            const Outcome read = outcome(bytes, false, &readCache);
            failures += read.good ? 0 : 1;
            ASSERT_EQ(outcome(bytes, true, &checkCache), read) << how;
        };
        compare(good, "whole");
        for (std::size_t cut = 0; cut < good.size(); ++cut) {
            compare(Bytes(good.begin(), good.begin() + std::ptrdiff_t(cut)),
                    "cut at " + std::to_string(cut));
        }
        for (std::size_t at = 0; at < good.size(); ++at) {
            for (const std::uint8_t to : {0x00, 0x01, 0x04, 0x0D, 0x20, 0x23, 0x25, 0x80, 0xFF}) {
                Bytes changed = good;
                changed[at] = to;
                compare(changed, "byte " + std::to_string(at) + " set to " + std::to_string(to));
            }
            Bytes flipped = good;
            flipped[at] ^= 0x40;
            compare(flipped, "byte " + std::to_string(at) + " flipped");
            // The good value again: what the cache holds from the changed ones is no harm.
            compare(good, "whole, after byte " + std::to_string(at));
        }
        EXPECT_GT(failures, 0);
    }
}

// Nested records kept by a check hold no value: a reading that meets the same bytes through
// the same cache reads them again instead of taking an empty record.
TEST_F(RecordCheckTest, RecordsOnlyCheckedAreReadAgainByAReading) {
    const Dictionary word = samples::dictionary();
    const Bytes bytes = encode(word);
    NestedRecordCache nested;
    ASSERT_TRUE(outcome(bytes, true, &nested).good);
    ValueReader reader(bytes, Boxes::store().records(), &nested);
    const auto stored = reader.readValue().record<StoredRecord<Dictionary>>();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->value.category);
    EXPECT_EQ(stored->value.category->title, word.category->title);
    ASSERT_TRUE(stored->value.category->parent);
    EXPECT_EQ(stored->value.category->parent->id, word.category->parent->id);
    ASSERT_TRUE(stored->value.user);
    EXPECT_EQ(stored->value.user->firstName, word.user->firstName);
}

// Short texts read one after another through one cache share the text kept from the same
// bytes: each word still reads back exactly as written, whichever texts came before it
// (equal ones, ones of the same length a byte apart, empty, and those just too long to keep).
TEST_F(RecordCheckTest, TextsKeptFromWordToWordReadBackAsWritten) {
    const QString date = QStringLiteral("2026-02-03T04:05:06Z");
    const QString laterDate = QStringLiteral("2026-02-03T04:05:07Z");
    const QString persian = QStringLiteral("سلام");  // eight bytes, as "abcdefgh"
    const QString longest(32, QLatin1Char('x'));
    const QString tooLong(33, QLatin1Char('x'));
    struct Texts {
        std::optional<QString> createdAt, updatedAt, name;
    };
    const Texts table[] = {
        {date, date, persian},
        {date, laterDate, QStringLiteral("abcdefgh")},
        {laterDate, date, persian},
        {QString(""), std::nullopt, QString("")},
        {longest, longest, tooLong},
        {tooLong, QStringLiteral("x").repeated(32), QStringLiteral("y").repeated(33)},
        {date, date, persian},
    };
    NestedRecordCache nested;
    for (const Texts& t : table) {
        Dictionary word = samples::dictionary();
        word.createdAt = t.createdAt;
        word.updatedAt = t.updatedAt;
        word.name = t.name;
        const Bytes bytes = encode(word);
        ValueReader reader(bytes, Boxes::store().records(), &nested);
        const auto stored = reader.readValue().record<StoredRecord<Dictionary>>();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->value.createdAt, word.createdAt);
        EXPECT_EQ(stored->value.updatedAt, word.updatedAt);
        EXPECT_EQ(stored->value.name, word.name);
        EXPECT_EQ(stored->value.description, word.description);
        if (word.name && word.name->isEmpty()) {
            EXPECT_FALSE(stored->value.name->isNull());  // empty, not null, as written
        }
    }
}

}  // namespace
