#include <gtest/gtest.h>

#include "database/category_database.h"
#include "database/category_download_commit.h"
#include "database/dictionary_database.h"
#include "database/word_mark_database.h"
#include "database/word_mark_lookup.h"
#include "store_fixture.h"

namespace {

class WordMarksTest : public StoreTest {
  protected:
    // Category 7 downloaded with three words (service ids 1–3) and a word added on this device.
    void SetUp() override {
        StoreTest::SetUp();
        seven = category(7);
        seven.savedInDatabaseAt = QStringLiteral("2024-01-01 10:00:00.000");
        QList<Dictionary> downloaded = {word(QStringLiteral("آسم"), seven, 1),
                                        word(QStringLiteral("تب"), seven, 2),
                                        word(QStringLiteral("سل"), seven, 3)};
        CategoryDownloadCommit::store(seven, downloaded);
        local = DictionaryDatabase(seven).add(word(QStringLiteral("کلمه من"), seven));
        stored = DictionaryDatabase(seven).BaseDatabase<Dictionary>::getAll();
        ASSERT_EQ(stored.size(), 4);
    }

    const Dictionary& withId(qint64 id) const {
        return *std::find_if(stored.begin(), stored.end(),
                             [id](const Dictionary& w) { return w.id == id; });
    }
    static QStringList namesOf(const QList<WordMark>& marks) {
        QStringList names;
        for (const WordMark& m : marks) {
            names << m.name.value_or(QString());
        }
        return names;
    }

    Category seven;
    Dictionary local;
    QList<Dictionary> stored;
};

TEST_F(WordMarksTest, RecentWordsKeepTheNewestFirstWithoutDuplicatesUpToTheLimit) {
    RecentWordsDatabase recent;
    recent.recordOpened(withId(1));
    recent.recordOpened(withId(2));
    recent.recordOpened(local);
    recent.recordOpened(withId(1));  // opened again: moves to the top
    EXPECT_EQ(
        namesOf(recent.newestFirst()),
        QStringList({QStringLiteral("آسم"), QStringLiteral("کلمه من"), QStringLiteral("تب")}));

    // A word that names no box is not kept.
    Dictionary loose;
    loose.name = QStringLiteral("بی‌دسته");
    recent.recordOpened(loose);
    EXPECT_EQ(recent.getAll().size(), 3);

    // Past the limit the oldest leave.
    for (qint64 i = 0; i < RecentWordsDatabase::kLimit + 5; ++i) {
        WordMark mark;
        mark.categoryId = 9;
        mark.wordId = 1000 + i;
        mark.name = QString::number(i);
        recent.putNewest(mark, RecentWordsDatabase::kLimit);
    }
    const QList<WordMark> kept = recent.newestFirst();
    ASSERT_EQ(kept.size(), RecentWordsDatabase::kLimit);
    EXPECT_EQ(kept.first().name, QString::number(RecentWordsDatabase::kLimit + 4));
    EXPECT_EQ(kept.last().name, QStringLiteral("5"));
}

TEST_F(WordMarksTest, MarkedWordsToggleAndOutliveANewDownloadOfTheirCategory) {
    MarkedWordsDatabase marked;
    EXPECT_TRUE(marked.toggle(withId(2)));
    EXPECT_TRUE(marked.toggle(local));
    EXPECT_TRUE(marked.toggle(withId(3)));
    EXPECT_FALSE(marked.toggle(withId(3)));  // the second tap takes the mark away
    EXPECT_TRUE(marked.contains(withId(2)));
    EXPECT_FALSE(marked.contains(withId(3)));

    // Downloaded again: word 2 is still there (renumbered), the local word is not, and the
    // new words numbered 1, 2, ... must not pass for it.
    Category again = seven;
    again.savedInDatabaseAt = QStringLiteral("2025-01-01 10:00:00.000");
    QList<Dictionary> second = {word(QStringLiteral("زکام"), seven, 4),
                                word(QStringLiteral("تب"), seven, 2)};
    CategoryDownloadCommit::store(again, second);
    const QList<WordMarkLookup::Found> found = WordMarkLookup::find(marked.newestFirst());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].mark.wordNumber, local.databaseId);
    EXPECT_TRUE(found[0].gone);
    EXPECT_EQ(found[0].word.name, QStringLiteral("کلمه من"));  // the texts last seen
    EXPECT_FALSE(found[1].gone);
    EXPECT_EQ(found[1].word.id, 2);
    EXPECT_EQ(found[1].word.databaseId, 2);  // as the box holds it now
}

TEST_F(WordMarksTest, LookupFollowsEditsAndSeesDeletedWordsAndCategories) {
    MarkedWordsDatabase marked;
    marked.toggle(withId(1));
    marked.toggle(local);
    Dictionary edited = local;
    edited.name = QStringLiteral("کلمه ویرایش شده");
    DictionaryDatabase(seven).update(edited);
    DictionaryDatabase(seven).remove(withId(1));

    QList<WordMarkLookup::Found> found = WordMarkLookup::find(marked.newestFirst());
    ASSERT_EQ(found.size(), 2);
    EXPECT_FALSE(found[0].gone);
    EXPECT_EQ(found[0].word.name, QStringLiteral("کلمه ویرایش شده"));
    EXPECT_TRUE(found[1].gone);
    EXPECT_EQ(found[1].word.name, QStringLiteral("آسم"));

    // A category no longer stored: its words are gone, and no box is made for it.
    CategoryDatabase().clear();
    found = WordMarkLookup::find(marked.newestFirst());
    EXPECT_TRUE(found[0].gone && found[1].gone);
    WordMark elsewhere;
    elsewhere.categoryId = 42;
    elsewhere.wordId = 1;
    EXPECT_TRUE(WordMarkLookup::find({elsewhere}).first().gone);
    EXPECT_FALSE(boxFileExists(QStringLiteral("42")));
}

TEST_F(WordMarksTest, RemovingAWordTakesEveryMarkOfIt) {
    RecentWordsDatabase recent;
    recent.recordOpened(withId(1));
    // Two marks of one word, as a write cut between its two frames can leave them.
    WordMark twin = *WordMark::of(withId(1));
    recent.BaseDatabase<WordMark>::add(twin);
    recent.recordOpened(withId(2));
    ASSERT_EQ(recent.getAll().size(), 3);
    EXPECT_TRUE(recent.removeWord(twin));
    EXPECT_EQ(namesOf(recent.newestFirst()), QStringList({QStringLiteral("تب")}));
    EXPECT_FALSE(recent.removeWord(twin));
}

}  // namespace
