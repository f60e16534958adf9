#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "database/box_store/box_store.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"
#include "database/box_store/value_writer.h"
#include "database/layouts/stored_record.h"
#include "model/app_config.h"
#include "model/comment.h"
#include "model/dictionary_suggestion.h"
#include "model/download_intent.h"
#include "model/inbox_message.h"
#include "model/settings.h"
#include "model/user.h"
#include "model/word_mark.h"
#include "store_fixture.h"
#include "unit/records/record_samples.h"

using box_store::ValueReader;
using box_store::ValueWriter;

namespace {

template <class T>
std::vector<std::uint8_t> encode(const T& record) {
    std::vector<std::uint8_t> out;
    ValueWriter writer(out, Boxes::store().records());
    writer.writeRecord(StoredRecord<T>(record));
    return out;
}

template <class T>
T decode(const std::vector<std::uint8_t>& bytes) {
    ValueReader reader(bytes, Boxes::store().records());
    auto stored = reader.readValue().template record<StoredRecord<T>>();
    // A function that returns a value cannot use ASSERT_TRUE, so the failure is noted here and a
    // default T lets the calling test go on.
    EXPECT_TRUE(stored);
    return stored ? stored->value : T{};
}

// Appends the eight bytes of the number alone; the caller puts the kind byte 1 in front of them.
void appendDouble(std::vector<std::uint8_t>& out, double v) {
    std::uint8_t raw[8];
    std::memcpy(raw, &v, 8);  // little-endian machine
    out.insert(out.end(), raw, raw + 8);
}

class RecordLayoutTest : public StoreTest {};

// Two leading bytes and twelve pairs of an index and a null byte make 2 + 12 * 2 = 26. For i = 3
// the pair lies at bytes 8 and 9.
TEST_F(RecordLayoutTest, UserWithEveryFieldNullIsTwentySixBytes) {
    const auto bytes = encode(User{});
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes[0], 32);
    EXPECT_EQ(bytes[1], 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(bytes[2 + 2 * i], i);
        EXPECT_EQ(bytes[3 + 2 * i], 0);
    }
}

TEST_F(RecordLayoutTest, TypeBytesAndFieldCounts) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        int typeByte;
        int count;
    };
    const std::vector<Row> rows = {
        {encode(User{}), 32, 12},
        {encode(InboxMessage{}), 33, 9},
        {encode(DictionarySuggestion{}), 34, 17},
        {encode(Dictionary{}), 35, 9},
        {encode(Comment{}), 36, 7},
        {encode(Category{}), 37, 13},
        {encode(Settings{}), 41, 6},
        {encode(AppConfig{}), 42, 5},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.bytes[0], row.typeByte);
        EXPECT_EQ(row.bytes[1], row.count);
    }
}

TEST_F(RecordLayoutTest, NestedCategoriesThreeDeepLiveInsideTheWord) {
    auto root = std::make_shared<const Category>(category(1));
    auto middle = std::make_shared<const Category>(category(2, root));
    Dictionary d = word(QStringLiteral("آنژین"), category(3, middle), 77);
    d.user = User{};
    d.databaseId = 5;
    const auto bytes = encode(d);
    // Each nested category contributes one type byte 37. The count looks at raw bytes, so the
    // sample data must not produce another 37, such as a '%' in a text.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), std::uint8_t(37)), 3);

    const Dictionary back = decode<Dictionary>(bytes);
    EXPECT_EQ(back.id, 77);
    EXPECT_EQ(back.name, QStringLiteral("آنژین"));
    EXPECT_EQ(back.databaseId, 5);
    ASSERT_TRUE(back.category && back.category->parent && back.category->parent->parent);
    EXPECT_EQ(back.category->id, 3);
    EXPECT_EQ(back.category->parent->id, 2);
    EXPECT_EQ(back.category->parent->parent->id, 1);
    EXPECT_FALSE(back.category->parent->parent->parent);
    // The word was given a user with no fields set; it must come back as an empty user, not as an
    // absent one.
    ASSERT_TRUE(back.user);
    EXPECT_FALSE(back.user->id);
}

TEST_F(RecordLayoutTest, EveryFieldRoundTripsAndUnstoredFieldsReset) {
    Category c = category(9);
    c.createdAt = QStringLiteral("2024-01-02T03:04:05Z");
    c.priority = 3;
    c.hasChild = true;
    c.isVisible = false;
    c.contentUpdatedAt = QStringLiteral("2024-05-06 07:08:09.123456");
    c.savedInDatabaseAt = QStringLiteral("2024-05-06 07:08:10.000");
    c.databaseId = 4;
    c.isDownloading = true;
    c.state = CategoryState::complete;
    const Category back = decode<Category>(encode(c));
    EXPECT_EQ(back.toJson().serialize(), c.toJson().serialize());
    EXPECT_FALSE(back.isDownloading);
    EXPECT_EQ(back.state, CategoryState::notInDatabase);

    DictionarySuggestion s(QStringLiteral("ویرایش"), QStringLiteral("سردرد"),
                           QStringLiteral("انتظار"), c, 2, QStringLiteral("درد سر"), 8, 100);
    s.originalName = QStringLiteral("سر درد");
    s.sender = User{};
    s.isBusy = true;
    const DictionarySuggestion sBack = decode<DictionarySuggestion>(encode(s));
    EXPECT_EQ(sBack.toJson().serialize(), s.toJson().serialize());
    EXPECT_FALSE(sBack.isBusy);

    AppConfig config;
    config.fontSize = 22;
    EXPECT_EQ(decode<AppConfig>(encode(config)).fontSize, 22);
    // The shortcuts and the tray choice come back in their own fields; an empty shortcut
    // (none wanted) stays apart from an absent one (the default).
    config.lookupShortcut = QStringLiteral("Ctrl+Shift+F9");
    config.watchShortcut = QString();
    config.keepInTray = true;
    const AppConfig configBack = decode<AppConfig>(encode(config));
    EXPECT_EQ(configBack.toJson().serialize(), config.toJson().serialize());
    EXPECT_EQ(configBack.lookupKeys(), QStringLiteral("Ctrl+Shift+F9"));
    EXPECT_EQ(configBack.watchKeys(), QString());
    EXPECT_TRUE(configBack.keepsInTray());
    EXPECT_EQ(decode<AppConfig>(encode(AppConfig{})).lookupKeys(),
              AppConfig::kDefaultLookupShortcut);
}

TEST_F(RecordLayoutTest, ReadingToleratesMissingAndUnknownIndices) {
    // A User with two pairs only: index 3 (first name) and index 40 (unknown).
    std::vector<std::uint8_t> bytes = {32, 2, 3, 4, 2, 0, 0, 0, 'A', 'b', 40, 1};
    // These eight bytes complete the pair with index 40. The reader has to consume them even
    // though it has no field for them.
    appendDouble(bytes, 5.0);
    const User u = decode<User>(bytes);
    EXPECT_EQ(u.firstName, QStringLiteral("Ab"));
    EXPECT_FALSE(u.id);
    EXPECT_FALSE(u.token);
}

// A value's kind can be judged only after all pairs are read, because a later pair may still
// replace a wrong value. The last pair counts even when it is null.
TEST_F(RecordLayoutTest, ALaterPairWithTheSameIndexReplacesAnEarlierOne) {
    // User id (index 0): 5, then 7.
    std::vector<std::uint8_t> twice = {32, 2, 0, 1};
    appendDouble(twice, 5.0);
    twice.insert(twice.end(), {0, 1});
    appendDouble(twice, 7.0);
    EXPECT_EQ(decode<User>(twice).id, 7);
    // A text where the id belongs, replaced by null: no id, and no error.
    const std::vector<std::uint8_t> mended = {32, 2, 0, 4, 1, 0, 0, 0, 'x', 0, 0};
    EXPECT_FALSE(decode<User>(mended).id);
    // A first name, then null: the null stands.
    const std::vector<std::uint8_t> cleared = {32, 2, 3, 4, 1, 0, 0, 0, 'A', 3, 0};
    EXPECT_FALSE(decode<User>(cleared).firstName);
}

TEST_F(RecordLayoutTest, WrongKindsAndMissingFontSizeAreDecodingErrors) {
    // A text where the User's integer id belongs.
    const std::vector<std::uint8_t> textId = {32, 1, 0, 4, 1, 0, 0, 0, 'x'};
    // An AppConfig holding only its databaseId, and one with a null font size.
    std::vector<std::uint8_t> noFont = {42, 1, 1, 1};
    appendDouble(noFont, 1.0);
    const std::vector<std::uint8_t> nullFont = {42, 1, 0, 0};
    // A right id, then a text in its place: the last pair stands, and it is of the wrong kind.
    std::vector<std::uint8_t> spoiled = {32, 2, 0, 1};
    appendDouble(spoiled, 5.0);
    spoiled.insert(spoiled.end(), {0, 4, 1, 0, 0, 0, 'x'});
    // A word whose category (index 4) holds a User record, and one whose category is a text.
    const std::vector<std::uint8_t> userAsCategory = {35, 1, 4, 32, 0};
    const std::vector<std::uint8_t> textAsCategory = {35, 1, 4, 4, 1, 0, 0, 0, 'x'};
    for (const auto& bytes : {textId, noFont, nullFont, spoiled, userAsCategory, textAsCategory}) {
        ValueReader reader(bytes, Boxes::store().records());
        EXPECT_THROW(reader.readValue(), box_store::ValueDecodeError);
    }
    // The text mended by a later null for the same field: a word without a category.
    const std::vector<std::uint8_t> mendedCategory = {35, 2, 4, 4, 1, 0, 0, 0, 'x', 4, 0};
    ValueReader reader(mendedCategory, Boxes::store().records());
    const auto word = reader.readValue().record<StoredRecord<Dictionary>>();
    ASSERT_TRUE(word);
    EXPECT_FALSE(word->value.category);
}

template <class T>
QByteArray storedHex(const T& record) {
    const std::vector<std::uint8_t> bytes = encode(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
}

// The bytes a fully populated record of each layout is stored as, pinned by their SHA-256:
// the boxes on users' disks hold these bytes, so a layout change that moves, drops or
// retypes a field, or changes a nested record's framing, shows here first.
TEST_F(RecordLayoutTest, StoredBytesOfEveryLayoutArePinned) {
    DownloadIntent intent;
    intent.category = samples::category(1);
    intent.wordCount = 1234;
    intent.wordsDigest = QStringLiteral("3f2a");
    intent.databaseId = 6;
    WordMark mark;
    mark.categoryId = 12;
    mark.wordId = samples::kBigId;
    mark.wordNumber = 40;
    mark.name = QStringLiteral("آنژین");
    mark.description = QStringLiteral("درد");
    mark.markedAt = 1700000000123;
    mark.databaseId = 2;
    struct Row {
        const char* layout;
        QByteArray hex;
        const char* sha256;
    };
    const Row rows[] = {
        {"User", storedHex(samples::user()),
         "ea72faff9eb54ea346c66df9f88349c37be30c7816a8fdc7f269ca10cdf57b4f"},
        {"InboxMessage", storedHex(samples::inboxMessage()),
         "d16d38272e0de6b4eea1ba6b8800757651ed9fa1d8e7b85d139dc52319e36578"},
        {"DictionarySuggestion", storedHex(samples::suggestion()),
         "b90db208199aae26a1bd15c5f95fbf88e5b40081b7c5d376606bb3f54af1e708"},
        {"Dictionary", storedHex(samples::dictionary()),
         "76dfb5de8bc013895d45351a97dde2923504d315d68c03427a128113134fd6aa"},
        {"Comment", storedHex(samples::comment()),
         "c35177766202328204ee10084db109bd8bd0d7cda1124764f8bfaa068691ad7e"},
        {"Category", storedHex(samples::category(2)),
         "15c0a13050a4be75b9261a3a18527853d5f6126ac653d709bb093305d8a84237"},
        {"Settings", storedHex(samples::settings()),
         "9fc9b3505bb431413f566102679658b021310d71eee1998983572137de1668f2"},
        {"AppConfig", storedHex(samples::appConfig()),
         "05532ce73367bdabb51bafa215bc018bb4931dd2821579f03507e908389947f9"},
        {"DownloadIntent", storedHex(intent),
         "221c001e835ad6df6d2f905918f71b7aac2a19d5c8fe8223fab5fcea097b97a5"},
        {"WordMark", storedHex(mark),
         "8b09bedc2a08982a3762db32caa38c34145ed655e1fe4df00563c2d041e45ec2"},
    };
    for (const Row& row : rows) {
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromHex(row.hex), QCryptographicHash::Sha256)
                .toHex();
        EXPECT_EQ(digest.toStdString(), row.sha256)
            << row.layout << " is stored as " << row.hex.toStdString();
    }
}

// A device record without a field it cannot do without fails as a whole, rather than coming
// back with a zero count or a category of its own.
TEST_F(RecordLayoutTest, DeviceRecordsWithoutTheirRequiredFieldsFail) {
    DownloadIntent intent;
    intent.category = samples::category(0);
    intent.wordCount = 3;
    intent.wordsDigest = QStringLiteral("ab");
    const DownloadIntent back = decode<DownloadIntent>(encode(intent));
    EXPECT_EQ(back.category.id, intent.category.id);
    EXPECT_EQ(back.wordCount, 3);
    EXPECT_EQ(back.wordsDigest, QStringLiteral("ab"));

    // The intent's category is field 0, its word count field 1 and its digest field 2.
    std::vector<std::uint8_t> withoutCategory = {132, 2, 1, 1};
    appendDouble(withoutCategory, 3.0);
    withoutCategory.insert(withoutCategory.end(), {2, 4, 2, 0, 0, 0, 'a', 'b'});
    const std::vector<std::uint8_t> nullCategory = {132, 1, 0, 0};
    std::vector<std::uint8_t> withoutDigest = {132, 2, 0, 37, 0, 1, 1};
    appendDouble(withoutDigest, 3.0);
    // A mark's category is field 0.
    std::vector<std::uint8_t> markWithoutCategory = {133, 1, 1, 1};
    appendDouble(markWithoutCategory, 9.0);
    for (const auto& bytes : {withoutCategory, nullCategory, withoutDigest, markWithoutCategory}) {
        ValueReader reader(bytes, Boxes::store().records());
        EXPECT_THROW(reader.readValue(), box_store::ValueDecodeError);
    }
    std::vector<std::uint8_t> mark = {133, 1, 0, 1};
    appendDouble(mark, 9.0);
    EXPECT_EQ(decode<WordMark>(mark).categoryId, 9);
}

}  // namespace
