// The word list read straight from the answer's text must give exactly what the
// general reader (JSON document, then record by record) gives, and must step aside
// for every text it does not take, so that the general reader reports the failure.
#include <gtest/gtest.h>

#include "api_service/api_call.h"
#include "model/dictionary.h"
#include "support/general_word_reader.h"

namespace {

struct Case {
    const char* name;
    QByteArray text;
    bool plain;  // read by the direct reader (else left to the general one)
};

const QByteArray kWord =
    R"({"id": 1, "created_at": "2024-01-02T03:04:05.123456Z", "updated_at": null,
        "user": {"id": 7, "first_name": "سارا", "last_name": "احمدی"},
        "category": {"id": 3, "title": "قلب", "has_child": false,
                     "parent": {"id": 1, "title": "آناتومی"}},
        "name": "آنژین صدری", "description": "درد قفسه سینه", "is_visible": true,
        "databaseId": 12})";

const Case kCases[] = {
    {"empty list", " [ ] ", true},
    {"one full word", "[" + kWord + "]", true},
    {"whitespace everywhere", "\n[\t{ \"id\" :\r\n 5 , \"name\" : \"x\" }\n,\n{}\t]\n", true},
    {"every field null", R"([{"id": null, "created_at": null, "updated_at": null,
        "user": null, "category": null, "name": null, "description": null,
        "is_visible": null, "databaseId": null}])",
     true},
    {"escapes", R"([{"name": "\"q\" \\ \/ \b\f\n\r\t \u0627\u0628 \ud83d\ude00 end",
        "description": "\u00e9 then raw \u200c نیم‌فاصله"}])",
     true},
    {"unknown keys of every kind", R"([{"extra": {"deep": [1, -2.5e-3, "t\u0041", true, null,
        {}], "e": []}, "id": 9, "more": "x", "n": 0.5}])",
     true},
    {"integer range", R"([{"id": 123456789012345678, "databaseId": -7}, {"id": 0}])", true},
    {"nested records with escapes", R"([{"user": {"first_name": "\u0633\u0627\u0631\u0627"}},
        {"user": {"first_name": "سارا"}}])",
     true},
    {"escaped key", R"([{"n\u0061me": "a"}])", false},
    {"invalid UTF-8 in an unknown key", "[{\"d\xA7\xD8_at\": 1}]", false},
    {"escaped key repeating a field", R"([{"name": "a", "n\u0061me": "b"}])", false},
    // Left to the general reader.
    {"19-digit integer", R"([{"id": 1234567890123456789}])", false},
    {"fractional id", R"([{"id": 1.9}])", false},
    {"exponent id", R"([{"id": 1e3}])", false},
    {"leading zero", R"([{"id": 012}])", false},
    {"byte order mark starting a text",
     "[{\"name\": \"\xEF\xBB\xBF"
     "abc\"}]",
     false},
    {"byte order mark inside a text",
     "[{\"name\": \"a\\n\xEF\xBB\xBF"
     "b\"}]",
     false},
    {"lone high surrogate", R"([{"name": "\ud800x"}])", false},
    {"lone low surrogate", R"([{"name": "\udc00"}])", false},
    {"unknown escape", R"([{"name": "\x41"}])", false},
    {"raw control character", "[{\"name\": \"a\x01\"}]", false},
    {"invalid UTF-8", "[{\"name\": \"\xC3\x28\"}]", false},
    {"overlong UTF-8", "[{\"name\": \"\xC0\xAF\"}]", false},
    {"UTF-8 surrogate", "[{\"name\": \"\xED\xA0\x80\"}]", false},
    {"invalid UTF-8 in a skipped value", "[{\"x\": \"\xFF\"}]", false},
    {"text where a number belongs", R"([{"id": "1"}])", false},
    {"number where text belongs", R"([{"name": 5}])", false},
    {"text where a flag belongs", R"([{"is_visible": "yes"}])", false},
    {"text where a record belongs", R"([{"user": "x"}])", false},
    {"wrong field inside a nested record", R"([{"category": {"id": "three"}}])", false},
    {"repeated key", R"([{"name": "a", "name": "b"}])", false},
    {"element that is not an object", R"([{"id": 1}, 2])", false},
    {"top-level object", R"({"id": 1})", false},
    {"cut short", R"([{"id": 1, "name": "ab)", false},
    {"missing comma", R"([{"id": 1 "name": "a"}])", false},
    {"trailing comma", R"([{"id": 1},])", false},
    {"text after the list", R"([] x)", false},
    {"bad number in a skipped value", R"([{"x": 1.}])", false},
    {"number past a double in a skipped value", R"([{"x": 1.8e308}])", false},
    {"number below a double in a skipped value", R"([{"x": -2.5e-444443}])", false},
    {"numbers a double holds in a skipped value",
     R"([{"x": [4.9e-324, 0e-999, 0.000e5, 1.7976931348623157e308, 123456789012345678901234567890]}])",
     true},
    {"deep nesting", "[{\"x\": " + QByteArray(100, '[') + QByteArray(100, ']') + "}]", false},
};

}  // namespace

TEST(DictionaryPlainList, ReadsExactlyAsTheGeneralReaderOrStepsAside) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<Dictionary>> direct = Dictionary::readPlainList(c.text);
        const std::optional<QList<Dictionary>> general = readWordsGenerally(c.text);
        EXPECT_EQ(direct.has_value(), c.plain);
        if (direct) {
            ASSERT_TRUE(general.has_value());
            EXPECT_EQ(serializedWords(*direct), serializedWords(*general));
        }
    }
}

// Through the list reader every repository uses: the failure of a text the
// direct reader leaves aside is the general reader's, path included.
TEST(DictionaryPlainList, FailuresStillNameThePath) {
    try {
        ApiCall::readList<Dictionary>(R"([{"id": 1}, {"category": {"id": "three"}}])");
        FAIL() << "no failure";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("[1].category.id"));
    }
    EXPECT_EQ(ApiCall::readList<Dictionary>(R"([{"id": 1.9}])").at(0).id, 1);
}

TEST(DictionaryPlainList, WordsShareNestedRecordsWrittenAlike) {
    const QByteArray text = R"([
        {"id": 1, "user": {"id": 7}, "category": {"id": 3, "title": "قلب"}},
        {"id": 2, "user": {"id": 8}, "category": {"id": 3, "title": "قلب"}},
        {"id": 3, "user": {"id": 7}, "category": {"id": 3,  "title": "قلب"}},
        {"id": 4, "user": {"id": 7}, "category": {"id": 4, "title": "قلب"}}
    ])";
    const std::optional<QList<Dictionary>> words = Dictionary::readPlainList(text);
    ASSERT_TRUE(words.has_value());
    ASSERT_EQ(words->size(), 4);
    EXPECT_EQ((*words)[0].category.pointer(), (*words)[1].category.pointer());
    EXPECT_EQ((*words)[0].user.pointer(), (*words)[2].user.pointer());
    EXPECT_NE((*words)[0].user.pointer(), (*words)[1].user.pointer());
    EXPECT_NE((*words)[1].category.pointer(), (*words)[3].category.pointer());
    // Written with other spacing: its own record, with the same fields.
    EXPECT_EQ((*words)[2].category->toJson().serialize(),
              (*words)[0].category->toJson().serialize());
}

namespace {

constexpr int kLargeListWords = 11000;

// A list large enough to be read in two pieces at once (over 4 MB), with `middle` as its
// middle word; every other word is kWord with its own id.
QByteArray largeList(const QByteArray& middle, const QByteArray& last = kWord) {
    constexpr int kWords = kLargeListWords;
    QByteArray text = "[";
    for (int i = 0; i < kWords; ++i) {
        if (i > 0)
            text += ",\n";
        QByteArray word = i == kWords / 2 ? middle : i == kWords - 1 ? last : kWord;
        // The word's own id only (its category's parent has one too).
        const qsizetype id = word.indexOf("\"id\": 1,");
        if (id >= 0)
            word.replace(id, 9, "\"id\": " + QByteArray::number(i + 1) + ",");
        text += word;
    }
    return text + "]";
}

// A word whose description is a long text (over 1 MB) around the middle of the list.
QByteArray wordWithLongText(const QByteArray& piece) {
    return R"({"id": 1, "category": {"id": 3, "title": "قلب", "has_child": false,
        "parent": {"id": 1, "title": "آناتومی"}}, "description": ")" +
           piece.repeated(1'200'000 / piece.size()) + "\"}";
}

}  // namespace

// The piece after the cut starts at a likely word start near the middle; whatever is
// really there, the result is what one reading gives. Two pieces read at once share no
// nested record across the cut; one reading shares the category throughout.
TEST(DictionaryPlainList, LargeListsReadInPiecesGiveWhatOneReadingGives) {
    struct LargeCase {
        const char* name;
        QByteArray text;
        bool readInTwo;
    };
    const LargeCase cases[] = {
        {"a word starts at the cut", largeList(kWord), true},
        {"the cut falls in a text holding },{", largeList(wordWithLongText("a },{ b")), false},
        {"the cut falls in a nested list of objects",
         largeList(R"({"id": 1, "category": {"id": 3, "title": "قلب", "has_child": false,
             "parent": {"id": 1, "title": "آناتومی"}}, "extra": [)" +
                   QByteArray(R"({"a": 1},{"a": [2]},)").repeated(60'000) + "{}]}"),
         false},
    };
    for (const LargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.text.size(), 4 * 1024 * 1024);
        const std::optional<QList<Dictionary>> direct = Dictionary::readPlainList(c.text);
        const std::optional<QList<Dictionary>> general = readWordsGenerally(c.text);
        ASSERT_TRUE(direct.has_value());
        ASSERT_TRUE(general.has_value());
        EXPECT_EQ(direct->size(), kLargeListWords);
        EXPECT_EQ(serializedWords(*direct), serializedWords(*general));
        const bool sharedThroughout =
            direct->first().category.pointer() == direct->last().category.pointer();
        EXPECT_EQ(sharedThroughout, !c.readInTwo);
    }
}

TEST(DictionaryPlainList, LargeListsStepAsideForAFaultOnEitherSideOfTheCut) {
    const QByteArray wrongId = R"({"id": "seven"})";
    const std::pair<const char*, QByteArray> faults[] = {
        {"before the cut", "[" + wrongId + "," + largeList(kWord).mid(1)},
        {"after the cut", largeList(kWord, wrongId)},
        {"text after the list", largeList(kWord) + " x"},
        {"cut short", largeList(kWord).chopped(3)},
        {"a text never closed after the cut", largeList(kWord, R"({"name": "ab})")},
    };
    for (const auto& [name, text] : faults) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Dictionary::readPlainList(text).has_value());
    }
}

// Texts are scanned sixteen bytes at a time: whatever ends a plain run (the closing quote, an
// escape, a control character) is found at every place in and across those blocks, after
// ASCII and after Persian letters alike.
TEST(DictionaryPlainList, WhatEndsAPlainRunIsFoundAtEveryPlace) {
    const std::pair<const char*, QByteArray> enders[] = {
        {"closing quote", ""},
        {"escape", "\\n\\u0628"},
        {"control character", "\x01"},
        {"byte order mark", "\xEF\xBB\xBF"},
    };
    for (const QByteArray& filler : {QByteArray("a"), QByteArray("\xD8\xA8")}) {
        for (int length = 0; length <= 40; ++length) {
            for (const auto& [name, ender] : enders) {
                SCOPED_TRACE(std::string(name) + " after " + std::to_string(length));
                const QByteArray text =
                    "[{\"name\": \"" + filler.repeated(length) + ender + "z\"}]";
                const std::optional<QList<Dictionary>> direct = Dictionary::readPlainList(text);
                const std::optional<QList<Dictionary>> general = readWordsGenerally(text);
                const bool plain = ender != "\x01" && ender != "\xEF\xBB\xBF";
                ASSERT_EQ(direct.has_value(), plain);
                if (direct) {
                    ASSERT_TRUE(general.has_value());
                    EXPECT_EQ(serializedWords(*direct), serializedWords(*general));
                }
            }
        }
    }
}
