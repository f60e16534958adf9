/*
 * Checks how the records' fromJson() readers treat odd, wrong, null and missing input. JSON text
 * goes through parse() into a QJsonObject and then into a reader, and each case expects a value,
 * an absent optional or a JsonReadError. Several tests are tables, where a row names the input and
 * the outcome. The last two tests cover Dictionary::ListReader, whose read() calls share nested
 * records between the words of one list.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include "model/json/json_read_error.h"
#include "record_samples.h"

namespace {

// Text that does not parse gives an empty object, because the parse error is not asked for. A
// caller that must tell this from a real {} has to check isEmpty() itself.
QJsonObject parse(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Each record's reader, applied to one object: the read id (if the record has one) or
// the failure.
struct Reader {
    const char* record;
    // std::function hides the record type, so readers of unrelated records fit into one array and
    // run through the same cases.
    std::function<std::optional<qint64>(const QJsonObject&)> readId;
};

// The lambda captures nothing; the record type is fixed by the template argument. Record needs a
// static fromJson() and an id that converts to std::optional<qint64>, otherwise the entry in
// kReaders does not compile.
template <class Record>
Reader idReader(const char* name) {
    return {name, [](const QJsonObject& json) { return Record::fromJson(json).id; }};
}

const Reader kReaders[] = {
    idReader<User>("User"),
    idReader<Category>("Category"),
    idReader<Dictionary>("Dictionary"),
    idReader<DictionarySuggestion>("DictionarySuggestion"),
    idReader<Comment>("Comment"),
    idReader<InboxMessage>("InboxMessage"),
    idReader<Article>("Article"),
    idReader<Settings>("Settings"),
};

// Truncation drops the fraction on both sides of zero: 12.7 gives 12 and -12.7 gives -12, where
// rounding down would give -13. 9223372036854775807 is the largest qint64 and must stay exact; one
// more no longer fits and must fail instead of wrapping or being clamped.
TEST(RecordReading, FractionalIdsAreTruncatedTowardZeroAndTextIdsFail) {
    const struct {
        const char* json;
        std::optional<qint64> id;  // nothing: the read must fail
    } cases[] = {
        {R"({"id": 12.7})", 12},
        {R"({"id": -12.7})", -12},
        {R"({"id": 12})", 12},
        {R"({"id": 1.2e3})", 1200},
        {R"({"id": 9007199254740993})", 9007199254740993},
        {R"({"id": 9223372036854775807})", std::numeric_limits<qint64>::max()},
        {R"({"id": -9223372036854775808})", std::numeric_limits<qint64>::min()},
        {R"({"id": 9223372036854775808})", std::nullopt},
        {R"({"id": 1e19})", std::nullopt},
        {R"({"id": -1e300})", std::nullopt},
        {R"({"id": "12"})", std::nullopt},
        {R"({"id": true})", std::nullopt},
        {R"({"id": [12]})", std::nullopt},
        {R"({"id": {"v": 12}})", std::nullopt},
    };
    for (const Reader& reader : kReaders) {
        for (const auto& c : cases) {
            const QJsonObject json = parse(c.json);
            // An empty object here means the literal in the table did not parse. It would read as
            // an absent id, so the test stops before a typing mistake is taken for a reader's
            // result.
            ASSERT_FALSE(json.isEmpty()) << c.json;
            if (c.id) {
                // Both sides are optionals, so an absent id does not match and fails like a wrong
                // number.
                EXPECT_EQ(reader.readId(json), c.id) << reader.record << " " << c.json;
            } else {
                EXPECT_THROW(reader.readId(json), JsonReadError) << reader.record << " " << c.json;
            }
        }
        // Missing and null both give an absent id.
        EXPECT_EQ(reader.readId(parse(R"({"id": null})")), std::nullopt) << reader.record;
        EXPECT_EQ(reader.readId(QJsonObject{}), std::nullopt) << reader.record;
    }
}

TEST(RecordReading, NonFiniteNumbersFail) {
    // JSON text cannot hold them, but a QJsonObject built in code can.
    for (double bad : {qQNaN(), qInf(), -qInf()}) {
        // Converting NaN or an infinity to an integer is undefined in C++, so a reader has to
        // refuse them before it truncates. The rule is tried on an optional field, id, and on a
        // required one, fontSize.
        EXPECT_THROW(User::fromJson(QJsonObject{{QStringLiteral("id"), bad}}), JsonReadError);
        EXPECT_THROW(AppConfig::fromJson(QJsonObject{{QStringLiteral("fontSize"), bad}}),
                     JsonReadError);
    }
}

TEST(RecordReading, WrongJsonTypesFailTheWholeRead) {
    using ReadFn = std::function<void(const QJsonObject&)>;
    // The record type is passed as a std::type_identity value because a generic lambda deduces its
    // type from an argument. The tag is empty, so no record has to be built just to name its type.
    const auto reads = [](auto tag) -> ReadFn {
        using Record = typename decltype(tag)::type;
        // Only the exception matters here, so the record that was read is thrown away.
        return [](const QJsonObject& json) { (void)Record::fromJson(json); };
    };
    // Each row holds one wrong field, and no value may be converted to fit: 1 is not true, "true"
    // is not a boolean and "3" is not a count. The deep row goes through dictionary, category and
    // two parents before it meets a number as title, so a failure four records down must still end
    // the outer read.
    const struct {
        const char* what;
        ReadFn read;
        const char* json;
    } cases[] = {
        {"number for text", reads(std::type_identity<User>{}), R"({"first_name": 5})"},
        {"bool for text", reads(std::type_identity<User>{}), R"({"photo": false})"},
        {"text for boolean", reads(std::type_identity<Category>{}), R"({"has_child": "true"})"},
        {"number for boolean", reads(std::type_identity<InboxMessage>{}), R"({"is_read": 1})"},
        {"text for nested record", reads(std::type_identity<Dictionary>{}), R"({"user": "x"})"},
        {"array for nested record", reads(std::type_identity<Comment>{}), R"({"dictionary": []})"},
        {"wrong type deep inside", reads(std::type_identity<Comment>{}),
         R"({"dictionary": {"category": {"parent": {"parent": {"title": 1}}}}})"},
        {"number for suggestion label", reads(std::type_identity<DictionarySuggestion>{}),
         R"({"status": 1})"},
        {"text for nested sender", reads(std::type_identity<DictionarySuggestion>{}),
         R"({"sender": "me"})"},
        {"text for settings photo", reads(std::type_identity<Settings>{}), R"({"photo": 2})"},
        {"object for text", reads(std::type_identity<Article>{}), R"({"title": {}})"},
        {"text for count", reads(std::type_identity<InboxUnReadCountResponse>{}),
         R"({"count": "3"})"},
        {"number for token", reads(std::type_identity<TokenResponse>{}), R"({"access": 1})"},
        {"number for message", reads(std::type_identity<ReadInboxResponse>{}), R"({"message": 1})"},
        {"text for verify user", reads(std::type_identity<VerifyResponse>{}), R"({"user": "u"})"},
        {"object for results", reads(std::type_identity<SuggestionsPaginatedResponse>{}),
         R"({"results": {}})"},
        {"non-object result", reads(std::type_identity<SuggestionsPaginatedResponse>{}),
         R"({"results": [{}, 3]})"},
        {"wrong type in a result", reads(std::type_identity<SuggestionsPaginatedResponse>{}),
         R"({"results": [{}, {"name": 3}]})"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.read(parse(c.json)), JsonReadError) << c.what;
}

TEST(RecordReading, FailureNamesThePathOfTheWrongField) {
    // The first result, {}, is valid and reads as a suggestion with no fields, so the failure
    // belongs to index 1, counted from zero. The path joins the steps from the outside in:
    // results[1], then category, parent and id. FAIL() is reached only if nothing was thrown.
    try {
        (void)SuggestionsPaginatedResponse::fromJson(
            parse(R"({"results": [{}, {"category": {"parent": {"id": "7"}}}]})"));
        FAIL() << "read succeeded";
    } catch (const JsonReadError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("results[1].category.parent.id"));
    }
}

TEST(RecordReading, ParentNullMeansTopLevelAndNestsToAnyDepth) {
    EXPECT_FALSE(Category::fromJson(parse(R"({"id": 1, "parent": null})")).parent);

    // The innermost id, 4.9, must read as 4, which shows that truncation applies to nested records
    // too.
    const Category deep = Category::fromJson(
        parse(R"({"id": 1, "parent": {"id": 2, "parent": {"id": 3, "parent": {"id": 4.9}}}})"));
    const Category* level = &deep;
    for (qint64 id : {1, 2, 3, 4}) {
        // Stops the test when the chain is too short, since the next line follows the pointer.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->id, id);
        level = level->parent.get();
    }
    // After four steps the pointer holds the parent of category 4, which has none.
    EXPECT_EQ(level, nullptr);

    // Far deeper than any real tree: built in code, written, parsed and read back.
    Category chain;
    // The chain is built from the top down, starting with the root, id 0. Each round moves the
    // chain so far into a new child's parent, so after 200 rounds the variable holds category 200
    // with 200 ancestors.
    chain.id = 0;
    for (int i = 1; i <= 200; ++i) {
        Category child;
        child.id = i;
        child.parent = std::make_shared<const Category>(std::move(chain));
        // Gives the moved-from variable a defined value again before the next round uses it.
        chain = std::move(child);
    }
    const Category back = Category::fromJson(samples::throughText(chain));
    // Counts parent links, not categories: 201 categories give 200 links.
    int depth = 0;
    for (const Category* c = &back; c->parent; c = c->parent.get())
        ++depth;
    EXPECT_EQ(depth, 200);
}

// The list is optional so that "no results" and "no list sent" stay apart: [] gives a list of size
// 0, while a missing key or null gives no list at all.
TEST(RecordReading, PaginatedResultsEmptyArrayIsAnEmptyListAndMissingIsNone) {
    const auto empty = SuggestionsPaginatedResponse::fromJson(
        parse(R"({"count": 0, "next": null, "results": []})"));
    ASSERT_TRUE(empty.results.has_value());
    EXPECT_TRUE(empty.results->isEmpty());
    EXPECT_EQ(empty.count, 0);
    EXPECT_FALSE(empty.next);

    EXPECT_FALSE(SuggestionsPaginatedResponse::fromJson(parse(R"({"count": 3})")).results);
    EXPECT_FALSE(SuggestionsPaginatedResponse::fromJson(parse(R"({"results": null})")).results);

    const auto page = SuggestionsPaginatedResponse::fromJson(parse(
        R"({"count": 2, "next": "https://x/?page=2", "results": [{"name": "a", "status": "انتظار"}, {"name": "b"}]})"));
    ASSERT_TRUE(page.results);
    ASSERT_EQ(page.results->size(), 2);
    EXPECT_EQ(page.results->at(0).name, QStringLiteral("a"));
    // The status arrives as label text, and hasStatus() has to recognise it as the wait key.
    EXPECT_TRUE(page.results->at(0).hasStatus(SuggestionStatusKey::wait));
    EXPECT_EQ(page.results->at(1).name, QStringLiteral("b"));
    EXPECT_EQ(page.next, QStringLiteral("https://x/?page=2"));
}

TEST(RecordReading, AppConfigRequiresFontSize) {
    // The default of 17 holds only for a config built in code. The reader does not fall back to
    // it: a missing or null fontSize throws, unlike the optional fields of the other records.
    EXPECT_EQ(AppConfig{}.fontSize, 17);
    EXPECT_THROW(AppConfig::fromJson(parse(R"({"databaseId": 1})")), JsonReadError);
    EXPECT_THROW(AppConfig::fromJson(parse(R"({"fontSize": null})")), JsonReadError);
    EXPECT_THROW(AppConfig::fromJson(parse(R"({"fontSize": "20"})")), JsonReadError);

    const AppConfig only = AppConfig::fromJson(parse(R"({"fontSize": 20})"));
    EXPECT_EQ(only.fontSize, 20);
    EXPECT_FALSE(only.databaseId);
    // 19.9 becomes 19, the same truncation as for ids; rounding would give 20.
    EXPECT_EQ(AppConfig::fromJson(parse(R"({"fontSize": 19.9, "databaseId": 2})")).fontSize, 19);
}

TEST(RecordReading, VerifyResponseUserNullOrMissingIsAbsent) {
    EXPECT_FALSE(VerifyResponse::fromJson(parse(R"({"user": null, "verifyCode": "1"})")).user);
    EXPECT_FALSE(VerifyResponse::fromJson(parse(R"({"verifyCode": "1"})")).user);
    const VerifyResponse withUser =
        VerifyResponse::fromJson(parse(R"({"user": {"id": 3, "first_name": "مریم"}})"));
    ASSERT_TRUE(withUser.user);
    EXPECT_EQ(withUser.user->firstName, QStringLiteral("مریم"));
}

TEST(RecordReading, UnknownKeysAreIgnored) {
    // The unknown key holds a nested object with mixed types, and none of it may disturb the read,
    // so new keys in the input do not break these records.
    const User user = User::fromJson(parse(R"({"id": 1, "extra": {"deep": [1, "x"]}})"));
    EXPECT_EQ(user.id, 1);
}

}  // namespace

// Words read as a list share equal nested records, read exactly as one by one.
TEST(DictionaryListReader, SharesEqualNestedRecordsAndReadsTheSame) {
    // Words 1 and 2 have equal categories, parent included. Word 3 repeats the user of word 1, but
    // its category differs in the parent alone. Word 4 has a null user and no category key.
    const QJsonArray words = QJsonDocument::fromJson(R"([
        {"id": 1, "name": "الف", "user": {"id": 7, "first_name": "سارا"},
         "category": {"id": 3, "title": "قلب", "parent": {"id": 1, "title": "آناتومی"}}},
        {"id": 2, "name": "ب", "user": {"id": 8, "first_name": "علی"},
         "category": {"id": 3, "title": "قلب", "parent": {"id": 1, "title": "آناتومی"}}},
        {"id": 3, "name": "پ", "user": {"id": 7, "first_name": "سارا"},
         "category": {"id": 3, "title": "قلب", "parent": {"id": 2, "title": "دیگر"}}},
        {"id": 4, "name": "ت", "user": null}
    ])")
                                 .array();
    // One reader serves the whole loop, because sharing happens between the read() calls made on
    // the same reader.
    Dictionary::ListReader reader;
    QList<Dictionary> read;
    for (const QJsonValue& word : words) {
        read.append(reader.read(word.toObject()));
        // The plain fromJson() result is the reference: sharing may change which object is held,
        // but not a byte of what the word writes.
        const Dictionary single = Dictionary::fromJson(word.toObject());
        EXPECT_EQ(read.last().toJson().serialize(), single.toJson().serialize());
    }
    // pointer() is compared, not the contents, so equal copies would fail here. Words 1 and 2 must
    // hold the same category object, and words 1 and 3 the same user object.
    EXPECT_EQ(read[0].category.pointer(), read[1].category.pointer());
    EXPECT_EQ(read[0].user.pointer(), read[2].user.pointer());
    EXPECT_NE(read[0].user.pointer(), read[1].user.pointer());
    // Same id and title, another parent: not the same record.
    EXPECT_NE(read[0].category.pointer(), read[2].category.pointer());
    // Nothing from the earlier words may leak into a word that has no user or category of its own.
    EXPECT_FALSE(read[3].user.has_value());
    EXPECT_FALSE(read[3].category.has_value());
}

TEST(DictionaryListReader, FailureInANestedRecordNamesItsPath) {
    Dictionary::ListReader reader;
    const QJsonObject word =
        QJsonDocument::fromJson(R"({"id": 1, "category": {"id": "three"}})").object();
    try {
        // The id is text where a number is needed, so the read must throw from inside the
        // category. Only the presence of "category" in the path is checked, not the whole path.
        reader.read(word);
        FAIL() << "no failure";
    } catch (const JsonReadError& error) {
        EXPECT_TRUE(error.path().contains(QStringLiteral("category")))
            << error.path().toStdString();
    }
}
