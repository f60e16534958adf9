/*
 * Exercises the typed databases on top of the box store: words, categories, comments, and the
 * stores that hold a single user, app configuration or settings record. The word tests rely on two
 * readings of one box: BaseDatabase::getAll gives box order, while DictionaryDatabase's own getAll
 * and getFromCategory give sorted lists. Adding words fills in their local number, databaseId, by
 * which update and remove find a word that has no id. Some tests hook the file writes to count or
 * fail them, and others reopen the boxes to see what was kept.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/store_error.h"
#include "database/app_config_database.h"
#include "database/box_store/fault_points.h"
#include "database/category_database.h"
#include "database/comment_database.h"
#include "database/dictionary_database.h"
#include "database/settings_database.h"
#include "database/user_database.h"
#include "store_fixture.h"
#include "utils/sort_utils.h"

namespace {

class RecordStoreTest : public StoreTest {};

// A word without a name appears as an empty string, so the list keeps one entry per word.
QStringList namesOf(const QList<Dictionary>& words) {
    QStringList names;
    for (const auto& w : words) {
        names << w.name.value_or(QString());
    }
    return names;
}

// A word without a local number appears as -1, which cannot be mistaken for the numbers counted
// from 1.
std::vector<qint64> localNumbers(const QList<Dictionary>& words) {
    std::vector<qint64> numbers;
    for (const auto& w : words) {
        numbers.push_back(w.databaseId.value_or(-1));
    }
    return numbers;
}

TEST_F(RecordStoreTest, RedownloadOfThreeWordsOverFiveNumbersThemFromOne) {
    const Category c = category(12);
    DictionaryDatabase words(c);
    QList<Dictionary> five;
    for (const char* n : {"الف", "ب", "پ", "ت", "ث"}) {
        five.append(word(QString::fromUtf8(n), c));
    }
    words.addAll(five);
    // addAll writes the local numbers into the caller's list, so the fifth word now carries 5.
    EXPECT_EQ(five.last().databaseId, 5);
    QList<Dictionary> three = {word("ج", c, 1), word("چ", c, 2), word("ح", c, 3)};
    // clear also restarts the numbering: the three new words get 1, 2 and 3, not 6, 7 and 8.
    words.clear();
    words.addAll(three);
    const auto all = words.BaseDatabase::getAll();
    EXPECT_EQ(localNumbers(all), (std::vector<qint64>{1, 2, 3}));
    EXPECT_TRUE(boxFileExists("12"));

    // The same in one step.
    QList<Dictionary> two = {word("خ", c, 4), word("د", c, 5)};
    words.replaceAll(two);
    EXPECT_EQ(two.last().databaseId, 2);
    const auto replaced = words.BaseDatabase::getAll();
    EXPECT_EQ(namesOf(replaced), (QStringList{"خ", "د"}));
    EXPECT_EQ(localNumbers(replaced), (std::vector<qint64>{1, 2}));
    // The count goes on from the replaced content: after 1 and 2 the next word gets 3.
    EXPECT_EQ(words.add(word("ذ", c)).databaseId, 3);
}

// The new copy and the removal of the old record go to the file in one write, so
// that a crash between two writes cannot lose the record (it used to be removed by
// a write of its own before its copy was added); a failed write changes nothing.
TEST_F(RecordStoreTest, UpdateIsOneWriteAndAFailedOneKeepsTheOldRecord) {
    const Category c = category(4);
    DictionaryDatabase words(c);
    QList<Dictionary> list = {word("الف", c), word("ب", c)};
    words.addAll(list);
    Dictionary changed = list.first();
    changed.description = QStringLiteral("شرح تازه");

    int writes = 0;
    // The hook returns 0, so the writes it counts go through. It refers to a local variable and
    // must be replaced or cleared before the test ends.
    box_store::fault_points::setHook([&writes](box_store::FaultPoint point, const QString&) {
        writes += point == box_store::FaultPoint::writeAppend ? 1 : 0;
        return 0;
    });
    words.update(changed);
    EXPECT_EQ(writes, 1);

    changed.description = QStringLiteral("شرح سوم");
    box_store::fault_points::setHook([](box_store::FaultPoint point, const QString&) {
        return point == box_store::FaultPoint::writeAppend ? EIO : 0;
    });
    EXPECT_THROW(words.update(changed), StoreError);
    box_store::fault_points::setHook({});
    const auto all = words.BaseDatabase::getAll();
    // The order comes from the first update, which moved "الف" behind "ب". The failed second one
    // leaves both this order and the first new description in place.
    EXPECT_EQ(namesOf(all), (QStringList{"ب", "الف"}));
    EXPECT_EQ(all.last().description, QStringLiteral("شرح تازه"));
}

TEST_F(RecordStoreTest, UpdateMovesTheRecordLastAndKeepsItsLocalNumber) {
    const Category c = category(3);
    DictionaryDatabase words(c);
    QList<Dictionary> list = {word("الف", c), word("ب", c), word("پ", c)};
    words.addAll(list);
    Dictionary first = list.first();
    first.description = QStringLiteral("شرح تازه");
    const Dictionary stored = words.update(first);
    EXPECT_EQ(stored.databaseId, 1);
    const auto all = words.BaseDatabase::getAll();
    // The updated word goes to the end with its old number, so box order and number order part
    // here: 2, 3, 1.
    EXPECT_EQ(localNumbers(all), (std::vector<qint64>{2, 3, 1}));
    EXPECT_EQ(all.last().description, QStringLiteral("شرح تازه"));
    // The next local number never repeats one still in the box.
    EXPECT_EQ(words.add(word("ت", c)).databaseId, 4);
}

TEST_F(RecordStoreTest, MatchingGoesByIdThenLocalNumberAndFailsWhenNothingMatches) {
    const Category c = category(3);
    DictionaryDatabase words(c);
    QList<Dictionary> list = {word("الف", c, 100), word("ب", c)};
    words.addAll(list);
    // The new name plays no part in the match, and neither does the local number 99, which no
    // stored word has: id 100 alone finds the first word.
    Dictionary byId = word("الف ۲", c, 100);
    byId.databaseId = 99;  // the id decides
    words.remove(byId);
    EXPECT_EQ(namesOf(words.getAll()), QStringList{"ب"});
    // Without an id the match falls back to the local number, and 42 is not in the box. Removing,
    // updating and getting must all report that instead of doing nothing.
    Dictionary missing = word("x", c);
    missing.databaseId = 42;
    EXPECT_THROW(words.remove(missing), StoreError);
    EXPECT_THROW(words.update(missing), StoreError);
    EXPECT_THROW(words.get(missing), StoreError);
}

TEST_F(RecordStoreTest, WordListsComeSortedAndUnwrittenBoxIsEmpty) {
    const Category a = category(1);
    DictionaryDatabase words(a);
    EXPECT_TRUE(words.getFromCategory(a).isEmpty());
    // Merely reading the words has already created the box file.
    EXPECT_TRUE(boxFileExists("1"));
    // The last word names category 2 although it goes into the box of category 1. getFromCategory
    // filters it out, while getAll returns whatever the box holds.
    QList<Dictionary> list = {word("ب", a), word("آب", a), word("ا", a), word("ی", category(2))};
    words.addAll(list);
    EXPECT_EQ(namesOf(words.getFromCategory(a)), (QStringList{"آب", "ا", "ب"}));
    EXPECT_EQ(namesOf(words.getAll()), (QStringList{"آب", "ا", "ب", "ی"}));
}

TEST_F(RecordStoreTest, WordListsStaySortedAcrossChangesToABoxKeptBetweenOperations) {
    // The box stays read from one operation to the next, with each word's sort key kept
    // beside it: every list must still be what sorting the stored words gives, ties (equal
    // keys, upper and lower case, no name) in box order.
    const Category a = category(1);
    const Category b = category(2);
    DictionaryDatabase words(a);
    QList<Dictionary> list;
    for (const char* n : {"ب", "Ab", "آب", "ab", "ا", "ب", "ی", "aB"}) {
        list.append(word(QString::fromUtf8(n), a));
    }
    list.append(word("پ", b));
    Dictionary nameless = word("x", a);
    nameless.name.reset();
    list.append(nameless);
    words.addAll(list);

    // Works out the right answer independently: it takes the words in box order, filters them by
    // category if one is given, and sorts them afresh. It returns local numbers because equal
    // names, such as the two "ب" with numbers 1 and 6, would hide a wrong order among ties.
    const auto expected = [&](const std::optional<Category>& only) {
        QList<Dictionary> stored;
        for (const Dictionary& w : words.BaseDatabase::getAll()) {
            if (!only || (w.category && w.category->id == only->id)) {
                stored.append(w);
            }
        }
        SortUtils::sort(stored, true);
        return localNumbers(stored);
    };
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(localNumbers(words.getFromCategory(a)), expected(a));
        EXPECT_EQ(localNumbers(words.getAll()), expected(std::nullopt));
    };
    check("the first reading");
    // Nothing was written since the first check, so this one covers a list made from the box as
    // already read.
    check("a second reading of the kept box");
    // The renamed word changes both its sort key and its place in the box, so a key left over from
    // the old name or position would show up in the next check.
    Dictionary renamed = words.getFromCategory(a).first();
    renamed.name = QStringLiteral("یی");
    words.update(renamed);
    check("a word renamed");
    words.add(word("اا", a));
    check("a word added");
    // The last word of the sorted list need not be the last in the box, so the kept sort keys must
    // lose the entry of the right word.
    words.remove(words.getAll().last());
    check("a word removed");
}

// A trailing space, another letter form or another category each turn the answer to false; the
// name is compared without any normalizing.
TEST_F(RecordStoreTest, CheckWordExistIsExact) {
    const Category c = category(5);
    DictionaryDatabase words(c);
    words.add(word(QStringLiteral("علی"), c));
    EXPECT_TRUE(words.checkWordExist(QStringLiteral("علی"), c));
    EXPECT_FALSE(words.checkWordExist(QStringLiteral("علی "), c));
    EXPECT_FALSE(words.checkWordExist(QStringLiteral("علي"), c));  // Arabic yeh
    EXPECT_FALSE(words.checkWordExist(QStringLiteral("علی"), category(6)));
}

TEST_F(RecordStoreTest, AllDictionariesGroupedByCategoryInStoreOrder) {
    CategoryDatabase categories;
    const Category a = categories.add(category(10));
    const Category b = categories.add(category(20));
    QList<Dictionary> aWords = {word("ب", a), word("ا", a)};
    QList<Dictionary> bWords = {word("آ", b)};
    DictionaryDatabase(a).addAll(aWords);
    DictionaryDatabase(b).addAll(bWords);
    // Each category's words are sorted on their own and the groups follow in the order of the
    // categories. Sorted as one list, "آ" would come first.
    EXPECT_EQ(namesOf(DictionaryDatabase::getAllDictionaries(categories)),
              (QStringList{"ا", "ب", "آ"}));
}

TEST_F(RecordStoreTest, CategoryAddReplacesSameIdAndKeepsParentsAndChildrenApart) {
    CategoryDatabase categories;
    auto parent = std::make_shared<const Category>(category(1));
    categories.add(*parent);
    categories.add(category(2));
    categories.add(category(3, parent));
    // This category shares id 1 with the first one but has a new title, so adding it replaces the
    // stored record and leaves three categories, not four.
    Category again = category(1);
    again.title = QStringLiteral("قلب");
    categories.add(again);
    const auto all = categories.getAll();
    ASSERT_EQ(all.size(), 3);
    // Category 3 has a parent and is left out, so the parents are 2 and then 1.
    const auto parents = categories.getParents();
    ASSERT_EQ(parents.size(), 2);
    EXPECT_EQ(parents.last().id, 1);  // moved to the end
    EXPECT_EQ(parents.last().title, QStringLiteral("قلب"));
    EXPECT_FALSE(parents.last().databaseId);  // the copy carries what it was given
    // The child is still found under the old `parent` object although category 1 was replaced in
    // the meantime.
    const auto children = categories.getChildren(*parent);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.first().id, 3);
}

TEST_F(RecordStoreTest, OneRecordStores) {
    UserDatabase users;
    EXPECT_TRUE(users.isEmpty());
    // An empty store has no user to return or to replace, so both calls fail; isEmpty is the
    // question to ask first.
    EXPECT_THROW(users.getUser(), StoreError);
    EXPECT_THROW(users.update(User{}), StoreError);
    User u;
    u.phoneNumber = QStringLiteral("09120000000");
    u.token = QStringLiteral("t");
    users.add(u);
    u.phoneNumber = QStringLiteral("09350000000");
    users.add(u);
    // The second add replaced the first user even though neither has an id: this store holds one
    // record at most.
    EXPECT_EQ(users.getAll().size(), 1);
    User named = users.getUser();
    named.firstName = QStringLiteral("مریم");
    // update starts from the user that was read, so the token is still there after the name is
    // set.
    EXPECT_EQ(users.update(named).firstName, QStringLiteral("مریم"));
    EXPECT_EQ(users.getUser().token, QStringLiteral("t"));
    users.clear();
    EXPECT_TRUE(users.isEmpty());

    AppConfigDatabase configs;
    EXPECT_EQ(configs.getAppConfig().fontSize, 17);
    EXPECT_TRUE(configs.getAll().isEmpty());  // the default is not stored
    AppConfig big;
    big.fontSize = 22;
    configs.add(big);
    big.fontSize = 25;
    // The second add replaces the first, so the size read back is 25 and one record remains.
    configs.add(big);
    EXPECT_EQ(configs.getAll().size(), 1);
    EXPECT_EQ(configs.getAppConfig().fontSize, 25);

    SettingsDatabase settings;
    EXPECT_TRUE(settings.isEmpty());
    // Settings have no default to fall back on, unlike the app configuration above, so reading
    // them from an empty store fails.
    EXPECT_THROW(settings.getSettings(), StoreError);
    Settings s;
    s.aboutUs = QStringLiteral("درباره ما");
    settings.add(s);
    settings.add(s);
    EXPECT_EQ(settings.getAll().size(), 1);
    EXPECT_EQ(settings.getSettings().aboutUs, QStringLiteral("درباره ما"));
}

TEST_F(RecordStoreTest, CommentsReplaceTheirOldCopiesAndStayOffline) {
    CommentDatabase comments;
    const Category c = category(1);
    const Dictionary w = word("سرفه", c, 50);
    // Builds a comment with only an id, a text and its word; the id decides which stored copy it
    // replaces.
    auto comment = [&](qint64 id, const QString& text, const Dictionary& on) {
        Comment k;
        k.id = id;
        k.comment = text;
        k.dictionary = on;
        return k;
    };
    QList<Comment> first = {comment(1, "اول", w), comment(2, "دوم", w)};
    comments.addAll(first);
    QList<Comment> second = {comment(2, "دوم ویرایش", w), comment(3, "سوم", word("تب", c, 51))};
    comments.addAll(second);
    const auto of = comments.getCommentsOfDictionary(w);
    // The new batch replaces comment 2 and adds comment 3, which belongs to word 51 and is
    // therefore missing from this list but counted in the total of three.
    ASSERT_EQ(of.size(), 2);
    EXPECT_EQ(of[0].comment, QStringLiteral("اول"));  // no longer returned, still kept
    EXPECT_EQ(of[1].comment, QStringLiteral("دوم ویرایش"));
    EXPECT_EQ(comments.getAll().size(), 3);
}

TEST_F(RecordStoreTest, StoredRecordsSurviveReopeningTheStore) {
    const Category c = category(7);
    QList<Dictionary> list = {word("گلو", c, 1), word("زخم", c)};
    DictionaryDatabase(c).addAll(list);
    Boxes::tearDown();
    Boxes::setUp(dir_.path(), kKey);
    // The box holds "گلو" before "زخم"; getAll sorts them after reopening just as before.
    EXPECT_EQ(namesOf(DictionaryDatabase(c).getAll()), (QStringList{"زخم", "گلو"}));
}

TEST_F(RecordStoreTest, BoxWrittenUnderAnotherKeyOpensEmpty) {
    // The old file is kept aside; the box starts afresh.
    const Category c = category(8);
    QList<Dictionary> list = {word("کبد", c)};
    DictionaryDatabase(c).addAll(list);
    Boxes::tearDown();
    // The directory stays the same and only the key changes, so the existing box file is met by a
    // key that does not fit it.
    Boxes::setUp(dir_.path(), QStringLiteral("another-test-key-0123456789abcde"));
    EXPECT_TRUE(DictionaryDatabase(c).getAll().isEmpty());
}

}  // namespace
