/*
 * Checks how model records turn into JSON text and back. Filled records from record_samples.h are
 * written with toJson, parsed by samples::throughText, rebuilt with fromJson and written again,
 * and the two texts are compared. That comparison cannot see a mistake that writing and reading
 * share, nor a field without a key, so other tests compare single fields, key lists and whole
 * literal texts. The expected values repeat those set in the samples, so the two have to change
 * together.
 */
#include <gtest/gtest.h>

#include "model/api_models/request/dictionary_suggestion_request.h"
#include "record_samples.h"

namespace {

// Written, parsed and read back, a record writes exactly the same text again: every
// keyed field survived (a lost field would come back as null, a changed one differs).
template <class Record>
void expectRoundTrip(const Record& record) {
    // Bytes are compared, so key order, escapes and exact digits count too. The order comes from
    // toJson alone: the QJsonObject that fromJson receives keeps its keys sorted.
    const QByteArray written = record.toJson().serialize();
    const Record back = Record::fromJson(samples::throughText(record));
    EXPECT_EQ(back.toJson().serialize(), written);
}

// Each record has its own block because SCOPED_TRACE lasts until the block ends; without the
// braces a failure would also list the records before it.
TEST(RecordRoundTrip, EveryRecordWritesTheSameTextAfterReadingItsOwn) {
    {
        SCOPED_TRACE("User");
        expectRoundTrip(samples::user());
    }
    {
        SCOPED_TRACE("Category");
        expectRoundTrip(samples::category(3));
    }
    {
        SCOPED_TRACE("Dictionary");
        expectRoundTrip(samples::dictionary());
    }
    {
        SCOPED_TRACE("DictionarySuggestion");
        expectRoundTrip(samples::suggestion());
    }
    {
        SCOPED_TRACE("Comment");
        expectRoundTrip(samples::comment());
    }
    {
        SCOPED_TRACE("InboxMessage");
        expectRoundTrip(samples::inboxMessage());
    }
    {
        SCOPED_TRACE("Article");
        expectRoundTrip(samples::article());
    }
    {
        SCOPED_TRACE("Settings");
        expectRoundTrip(samples::settings());
    }
    {
        SCOPED_TRACE("AppConfig");
        expectRoundTrip(samples::appConfig());
    }
    {
        SCOPED_TRACE("SuggestionsPaginatedResponse");
        expectRoundTrip(samples::paginated());
    }
    {
        SCOPED_TRACE("TokenResponse");
        expectRoundTrip(TokenResponse{QStringLiteral("a"), QStringLiteral("r")});
    }
    {
        SCOPED_TRACE("VerifyResponse");
        expectRoundTrip(VerifyResponse{samples::user(), QStringLiteral("1234")});
    }
    {
        SCOPED_TRACE("ReadInboxResponse");
        expectRoundTrip(ReadInboxResponse{QStringLiteral("خوانده شد")});
    }
    {
        SCOPED_TRACE("InboxUnReadCountResponse");
        expectRoundTrip(InboxUnReadCountResponse{12});
    }
    {
        SCOPED_TRACE("empty records");
        // With nothing set, a default slipped in while reading would show in the second text: an
        // absent number has to come back absent, not as 0.
        expectRoundTrip(User{});
        expectRoundTrip(Category{});
        expectRoundTrip(Dictionary{});
        expectRoundTrip(DictionarySuggestion{});
        expectRoundTrip(Comment{});
        expectRoundTrip(SuggestionsPaginatedResponse{});
    }
}

// Compares field by field, since the text cannot show everything. The sample has isDownloading
// true and state complete, but neither has a key, so the record read back must hold the defaults
// instead.
TEST(RecordRoundTrip, CategoryKeepsEveryKeyedFieldAndResetsDeviceState) {
    const Category original = samples::category(3);
    const Category back = Category::fromJson(samples::throughText(original));

    EXPECT_EQ(back.id, 100);
    EXPECT_EQ(back.createdAt, QStringLiteral("2023-01-01"));
    EXPECT_EQ(back.updatedAt, QStringLiteral("2023-01-02"));
    EXPECT_EQ(back.title, QStringLiteral("قلب و عروق 100"));
    EXPECT_EQ(back.description, QStringLiteral("توضیح\t😀"));
    EXPECT_EQ(back.priority, -3);
    EXPECT_EQ(back.hasChild, false);
    EXPECT_EQ(back.photo, QStringLiteral("https://example.org/c.png"));
    EXPECT_EQ(back.isVisible, false);
    EXPECT_EQ(back.contentUpdatedAt, QStringLiteral("2024-05-06 07:08:09"));
    // The largest qint64, 9223372036854775807; passed through a double it would become 2^63, which
    // no longer fits the type.
    EXPECT_EQ(back.databaseId, std::numeric_limits<qint64>::max());
    EXPECT_EQ(back.savedInDatabaseAt, QStringLiteral("2024-05-06 07:08:09.123456"));
    EXPECT_FALSE(back.isDownloading);
    EXPECT_EQ(back.state, CategoryState::notInDatabase);

    // Three ancestors, each read with the same rules; the top one has no parent.
    const Category* level = &back;
    // level starts at id 100 and moves up one parent per pass. It is a plain pointer into the
    // chain that back keeps alive, and the ASSERT ends the test before a missing parent could be
    // dereferenced.
    for (qint64 expectedId : {101, 102, 103}) {
        ASSERT_TRUE(level->parent) << expectedId;
        level = level->parent.get();
        EXPECT_EQ(level->id, expectedId);
        EXPECT_EQ(level->title, QStringLiteral("قلب و عروق %1").arg(expectedId));
        EXPECT_FALSE(level->isDownloading);
        EXPECT_EQ(level->state, CategoryState::notInDatabase);
    }
    // level now points at id 103, which category() made with depth 0: the end of the chain and the
    // one level whose hasChild is true.
    EXPECT_FALSE(level->parent);
    EXPECT_EQ(level->hasChild, true);
}

TEST(RecordRoundTrip, SuggestionKeepsLabelsAndIdsAndClearsBusy) {
    const DictionarySuggestion back =
        DictionarySuggestion::fromJson(samples::throughText(samples::suggestion()));
    // The record was built from label texts, not keys, so asking by key shows that each label came
    // back unchanged.
    EXPECT_TRUE(back.hasAction(SuggestionActionKey::edit));
    EXPECT_TRUE(back.hasStatus(SuggestionStatusKey::reject));
    // The two names differ in their first letter: U+06A9 here, U+0643 in originalName. A reading
    // that normalized letters would make them equal.
    EXPECT_EQ(back.name, QStringLiteral("کبد"));
    EXPECT_EQ(back.originalName, QStringLiteral("كبد"));  // Arabic kaf kept as written
    EXPECT_EQ(back.databaseId, 5);
    EXPECT_EQ(back.dictionaryDatabaseId, 6);
    EXPECT_EQ(back.dictionaryId, 8);
    ASSERT_TRUE(back.reviewer);
    // The sample's user, sender and reviewer have ids 1, 2 and 3, so a record read from the wrong
    // key would show here.
    EXPECT_EQ(back.reviewer->id, 3);
    EXPECT_FALSE(back.isBusy);
}

// Keys in declaration order, absent fields included.
TEST(RecordRoundTrip, WrittenKeysFollowDeclarationOrder) {
    // Joining the keys puts presence, spelling and order into one comparison. The records below
    // are default-made, so a key left out for an absent field would be missing from the string.
    const auto keys = [](const JsonObject& object) { return object.keys().join(QLatin1Char(',')); };
    const QString common = QStringLiteral("id,created_at,updated_at,");
    const struct {
        const char* record;
        QString written;
        QString expected;
    } cases[] = {
        {"User", keys(User{}.toJson()),
         common + "first_name,last_name,phone_number,gender,photo,token,refreshToken,"
                  "notification_token,databaseId"},
        {"Category", keys(Category{}.toJson()),
         common + "title,description,priority,has_child,photo,is_visible,content_updated_at,"
                  "parent,databaseId,savedInDatabaseAt"},
        {"Dictionary", keys(Dictionary{}.toJson()),
         common + "user,category,name,description,is_visible,databaseId"},
        {"DictionarySuggestion", keys(DictionarySuggestion{}.toJson()),
         common + "user,category,name,description,is_visible,action_type,status,sender,reviewer,"
                  "dictionary_id,databaseId,dictionaryDatabaseId,original_name,"
                  "original_description"},
        {"Comment", keys(Comment{}.toJson()), common + "user,dictionary,comment,databaseId"},
        {"InboxMessage", keys(InboxMessage{}.toJson()),
         common + "title,message,photo,is_visible,databaseId,is_read"},
        {"Article", keys(Article{}.toJson()), common + "title,file,photo,is_visible,databaseId"},
        {"Settings", keys(Settings{}.toJson()), common + "about_us,photo,databaseId"},
        {"AppConfig", keys(AppConfig{}.toJson()),
         QStringLiteral("fontSize,databaseId,lookupShortcut,watchShortcut,keepInTray")},
        {"TokenResponse", keys(TokenResponse{}.toJson()), QStringLiteral("access,refresh")},
        {"VerifyResponse", keys(VerifyResponse{}.toJson()), QStringLiteral("user,verifyCode")},
        {"ReadInboxResponse", keys(ReadInboxResponse{}.toJson()), QStringLiteral("message")},
        {"InboxUnReadCountResponse", keys(InboxUnReadCountResponse{}.toJson()),
         QStringLiteral("count")},
        {"SuggestionsPaginatedResponse", keys(SuggestionsPaginatedResponse{}.toJson()),
         QStringLiteral("count,next,previous,results")},
        {"DictionarySuggestionRequest", keys(DictionarySuggestionRequest{}.toJson()),
         QStringLiteral("dictionary_id,name,normal_name,description,category_id,action_type")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.record;
}

// Pins the exact bytes, because a key misspelled alike in writing and reading would still survive
// a round trip. Persian letters are written as raw UTF-8 (the first, U+0639, as D8 B9), while the
// quote, the backslash and the line feed get escapes.
TEST(RecordRoundTrip, UserTextHasEveryKeyInOrderWithNullsAndEscapes) {
    User user;
    user.id = 12;
    user.firstName = QStringLiteral("علی");
    user.lastName = QStringLiteral("a\"b\\c\nd");
    user.databaseId = samples::kBigId;
    EXPECT_EQ(
        user.toJson().serialize(),
        QByteArray("{\"id\":12,\"created_at\":null,\"updated_at\":null,"
                   "\"first_name\":\"\xD8\xB9\xD9\x84\xDB\x8C\",\"last_name\":\"a\\\"b\\\\c\\nd\","
                   "\"phone_number\":null,\"gender\":null,\"photo\":null,\"token\":null,"
                   "\"refreshToken\":null,\"notification_token\":null,"
                   "\"databaseId\":9007199254740993}"));
}

TEST(RecordRoundTrip, CategoryTextNestsParentAndOmitsDeviceState) {
    Category parent;
    parent.id = 1;
    parent.hasChild = true;
    Category child;
    child.id = 2;
    child.isVisible = false;
    // The parent is copied here, so it has to be complete before this line; later changes to the
    // local variable would not reach the child.
    child.parent = std::make_shared<const Category>(parent);
    child.isDownloading = true;
    child.state = CategoryState::update;
    const QByteArray nulls =
        "\"created_at\":null,\"updated_at\":null,\"title\":null,"
        "\"description\":null,\"priority\":null,";
    // The parent's whole object, its own databaseId included, stands between the child's
    // content_updated_at and databaseId. A flag set to false is written as false, apart from the
    // null of one not set.
    EXPECT_EQ(child.toJson().serialize(),
              "{\"id\":2," + nulls +
                  "\"has_child\":null,\"photo\":null,\"is_visible\":false,"
                  "\"content_updated_at\":null,\"parent\":{\"id\":1," +
                  nulls +
                  "\"has_child\":true,\"photo\":null,\"is_visible\":null,"
                  "\"content_updated_at\":null,\"parent\":null,\"databaseId\":null,"
                  "\"savedInDatabaseAt\":null},\"databaseId\":null,\"savedInDatabaseAt\":null}");
}

TEST(RecordRoundTrip, RequestCarriesTheSuggestionAndTheCategoryId) {
    // Built without a category or a dictionary id, so both go out as null; the status given here
    // has no key in the request.
    DictionarySuggestion withoutCategory(suggestionActionType[SuggestionActionKey::add],
                                         QStringLiteral("قلب"),
                                         suggestionStatus[SuggestionStatusKey::wait]);
    EXPECT_EQ(DictionarySuggestionRequest::fromSuggestion(withoutCategory).toJson().serialize(),
              QByteArray("{\"dictionary_id\":null,\"name\":\"\xD9\x82\xD9\x84\xD8\xA8\","
                         "\"normal_name\":null,\"description\":null,\"category_id\":null,"
                         "\"action_type\":\"\xD8\xA7\xD8\xB6\xD8\xA7\xD9\x81\xD9\x87 "
                         "\xDA\xA9\xD8\xB1\xD8\xAF\xD9\x86\"}"));

    const DictionarySuggestion edit = samples::suggestion();
    const QJsonObject json =
        DictionarySuggestionRequest::fromSuggestion(edit).toJson().toQJsonObject();
    // 8 is the suggestion's dictionaryId, not its databaseId 5 or dictionaryDatabaseId 6, and 100
    // is the category's own id, not its parent's 101. A missing key would give 0.
    EXPECT_EQ(json.value(QStringLiteral("dictionary_id")).toInteger(), 8);
    EXPECT_EQ(json.value(QStringLiteral("category_id")).toInteger(), 100);
    EXPECT_EQ(json.value(QStringLiteral("description")).toString(), QStringLiteral("شرح"));
    EXPECT_EQ(json.value(QStringLiteral("action_type")).toString(),
              suggestionActionType[SuggestionActionKey::edit]);
    // A missing key gives an undefined value, for which isNull is false, so this also proves that
    // the key is written.
    EXPECT_TRUE(json.value(QStringLiteral("normal_name")).isNull());

    // A category that has no id yet: the key is still written, as null.
    DictionarySuggestion noId = withoutCategory;
    // A category present but without an id is a case apart from no category at all, and both have
    // to give null.
    noId.category = Category{};
    EXPECT_TRUE(DictionarySuggestionRequest::fromSuggestion(noId)
                    .toJson()
                    .toQJsonObject()
                    .value(QStringLiteral("category_id"))
                    .isNull());
}

}  // namespace
