/*
 * Drives CategoryDownloadCommit::store, which spreads one download over several boxes, and
 * recoverInterrupted, which settles a download that was cut short. The fixture stores category 7
 * once; the commit tests download it again and look at the words in its box, the suggestions per
 * category, the stored savedInDatabaseAt and the journal. Faults come through one hook: a returned
 * error number makes a write fail in a running process, while a thrown StoppedAt imitates the
 * process ending there. The last two tests check the words digest and the update of the stored
 * user.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/store_error.h"
#include "database/box_store/fault_points.h"
#include "database/category_database.h"
#include "database/category_download_commit.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/download_journal_database.h"
#include "database/user_database.h"
#include "store_fixture.h"

namespace {

// Thrown from a fault point: the process stops there, with everything before it on disk.
struct StoppedAt {};

class DownloadCommitTest : public StoreTest {
  protected:
    // A failed ASSERT can end a test with its hook still set, so the hook is cleared before the
    // inherited teardown and cannot reach the next test.
    void TearDown() override {
        box_store::fault_points::setHook({});
        StoreTest::TearDown();
    }

    // Category 7 downloaded once with two words, an edit of the first kept as a suggestion;
    // category 8 with a word of its own and a suggestion.
    void SetUp() override {
        StoreTest::SetUp();
        seven = category(7);
        seven.savedInDatabaseAt = QStringLiteral("2024-01-01 10:00:00.000");
        QList<Dictionary> first = {word(QStringLiteral("آسم"), seven, 1),
                                   word(QStringLiteral("تب"), seven, 2)};
        CategoryDownloadCommit::store(seven, first);
        // The qualified call reads in box order instead of sorted order, so the first entry is the
        // first word stored, now with its local number.
        oldWords = DictionaryDatabase(seven).BaseDatabase<Dictionary>::getAll();
        Dictionary edited = oldWords.first();
        edited.description = QStringLiteral("شرح تازه");
        // update moves the edited word to the end, so box 7 now reads "تب", "آسم". The tests that
        // expect an unchanged store compare with that order.
        suggestions.recordEdit(DictionaryDatabase(seven).update(edited), oldWords.first());

        const Category eight = category(8);
        QList<Dictionary> other = {word(QStringLiteral("سرفه"), eight, 9)};
        DictionaryDatabase(eight).addAll(other);
        suggestions.recordDelete(other.first());
        ASSERT_EQ(suggestions.getAll().size(), 2);
    }

    // The same category with a later time, so that the stored time shows whether the second
    // download was marked.
    Category again() const {
        Category c = seven;
        c.savedInDatabaseAt = QStringLiteral("2024-02-02 12:00:00.000");
        return c;
    }
    // The word with id 1 returns in second place between two new ones, so neither the old names
    // nor the old order can pass for this list.
    QList<Dictionary> newWords() const {
        return {word(QStringLiteral("زکام"), seven, 3), word(QStringLiteral("آسم"), seven, 1),
                word(QStringLiteral("سل"), seven, 4)};
    }
    QStringList namesInBox() const {
        QStringList names;
        for (const Dictionary& w : DictionaryDatabase(seven).BaseDatabase<Dictionary>::getAll()) {
            names << w.name.value_or(QString());
        }
        return names;
    }
    int suggestionsOf(qint64 categoryId) {
        int n = 0;
        for (const DictionarySuggestion& s : suggestions.getAll()) {
            // The comparison adds 1 or 0; a suggestion without a category counts for no id.
            n += s.category && s.category->id == categoryId;
        }
        return n;
    }
    // An empty result means that the category is not stored or has no time; both differ from the
    // two times used here.
    QString storedSavedAt() const {
        for (const Category& c : CategoryDatabase().getAll()) {
            if (c.id == seven.id) {
                return c.savedInDatabaseAt.value_or(QString());
            }
        }
        return QString();
    }

    Category seven;
    QList<Dictionary> oldWords;
    DictionarySuggestionDatabase suggestions;
};

TEST_F(DownloadCommitTest, StoresWordsDropsOnlyItsSuggestionsAndMarksTheCategoryLast) {
    QList<Dictionary> words = newWords();
    CategoryDownloadCommit::store(again(), words);

    EXPECT_EQ(namesInBox(), (QStringList{"زکام", "آسم", "سل"}));
    EXPECT_EQ(suggestionsOf(7), 0);
    EXPECT_EQ(suggestionsOf(8), 1);
    EXPECT_EQ(storedSavedAt(), again().savedInDatabaseAt);
    EXPECT_TRUE(DownloadJournalDatabase().getAll().isEmpty());
    // The finished download left no journal entry, so there is nothing to settle and the count is
    // 0.
    EXPECT_EQ(CategoryDownloadCommit::recoverInterrupted(), 0);
}

TEST_F(DownloadCommitTest, CategoryWithoutIdIsRefusedBeforeAnyBoxIsNamed) {
    Category noId = again();
    noId.id.reset();
    QList<Dictionary> words = newWords();
    EXPECT_THROW(CategoryDownloadCommit::store(noId, words), StoreError);
    // A box file is named after its category id, so a leading '-' would betray a box opened under
    // a negative number in place of the missing id.
    for (const QString& file : QDir(dir_.path()).entryList({QStringLiteral("*.bxf")})) {
        EXPECT_FALSE(file.startsWith(QLatin1Char('-'))) << file.toStdString();
    }
    EXPECT_TRUE(DownloadJournalDatabase().getAll().isEmpty());
    EXPECT_EQ(storedSavedAt(), seven.savedInDatabaseAt);
}

// A crash at each step between the boxes: at the next start the store holds the whole
// download or none of it, and no suggestion names a word of another download.
TEST_F(DownloadCommitTest, RecoveryFinishesOrUndoesADownloadStoppedAtEachStep) {
    struct Case {
        box_store::FaultPoint point;
        bool wordsReplaced;
    };
    // The dividing line is the replaced word box: a stop before it is undone, a stop after it is
    // finished. The first two cases therefore expect the old words and time, the last three the
    // new ones.
    const Case cases[] = {{box_store::FaultPoint::downloadIntentWritten, false},
                          {box_store::FaultPoint::replaceSync, false},
                          {box_store::FaultPoint::downloadWordsReplaced, true},
                          {box_store::FaultPoint::downloadSuggestionsDropped, true},
                          {box_store::FaultPoint::downloadCategoryStored, true}};
    const QString home = dir_.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(box_store::fault_points::name(c.point)));
        // Each case from the same stored state.
        Boxes::tearDown();
        QTemporaryDir copy;
        ASSERT_TRUE(copy.isValid());
        // The files are copied while no box is open, and the case then works on the copy, so the
        // directory in `home` keeps its state for the next case.
        for (const QString& file : QDir(home).entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(home + "/" + file, copy.path() + "/" + file));
        }
        Boxes::setUp(copy.path(), kKey);
        box_store::fault_points::setHook(
            [point = c.point](box_store::FaultPoint at, const QString&) -> int {
                if (at == point) {
                    throw StoppedAt{};
                }
                return 0;
            });
        QList<Dictionary> words = newWords();
        // The exception leaves store() at the chosen point. The hook goes away before the boxes
        // are reopened, so that recovery itself runs without faults.
        EXPECT_THROW(CategoryDownloadCommit::store(again(), words), StoppedAt);
        box_store::fault_points::setHook({});
        // The next start.
        Boxes::tearDown();
        Boxes::setUp(copy.path(), kKey);
        // The one unfinished download is counted whether recovery undoes it or finishes it.
        EXPECT_EQ(CategoryDownloadCommit::recoverInterrupted(), 1);

        if (c.wordsReplaced) {
            EXPECT_EQ(namesInBox(), (QStringList{"زکام", "آسم", "سل"}));
            EXPECT_EQ(suggestionsOf(7), 0);
            EXPECT_EQ(storedSavedAt(), again().savedInDatabaseAt);
        } else {
            EXPECT_EQ(namesInBox(), (QStringList{"تب", "آسم"}));
            EXPECT_EQ(suggestionsOf(7), 1);
            EXPECT_EQ(storedSavedAt(), seven.savedInDatabaseAt);
        }
        // Category 8 has no part in the download and keeps its suggestion in both outcomes.
        EXPECT_EQ(suggestionsOf(8), 1);
        EXPECT_TRUE(DownloadJournalDatabase().getAll().isEmpty());
        // The boxes must be closed before `copy` goes out of scope and deletes the directory under
        // them.
        Boxes::tearDown();
    }
    // The loop ends with the boxes closed, so the fixture's own directory is opened again before
    // the inherited teardown runs.
    Boxes::setUp(home, kKey);
}

// No recovery runs here: after the StoreError, store() itself must have left the old words,
// suggestions, time and an empty journal. The test for box "7" confines the failure to the word
// box, so the other boxes can still be written.
TEST_F(DownloadCommitTest, FailedWordWriteLeavesTheStoreAsItWas) {
    box_store::fault_points::setHook([](box_store::FaultPoint at, const QString& box) {
        return at == box_store::FaultPoint::replaceSync && box == QLatin1String("7")
                   ? 28 /* ENOSPC */
                   : 0;
    });
    QList<Dictionary> words = newWords();
    EXPECT_THROW(CategoryDownloadCommit::store(again(), words), StoreError);
    box_store::fault_points::setHook({});

    EXPECT_EQ(namesInBox(), (QStringList{"تب", "آسم"}));
    EXPECT_EQ(suggestionsOf(7), 1);
    EXPECT_EQ(storedSavedAt(), seven.savedInDatabaseAt);
    EXPECT_TRUE(DownloadJournalDatabase().getAll().isEmpty());
}

TEST_F(DownloadCommitTest, DigestTellsEveryStoredFieldApart) {
    const QList<Dictionary> base = newWords();
    QList<Dictionary> numbered = base;
    // The words get local numbers 1 to 3 first, so the first change below turns the second word's
    // 2 into 9.
    for (qsizetype i = 0; i < numbered.size(); ++i) {
        numbered[i].databaseId = i + 1;
    }
    const QString digest = CategoryDownloadCommit::wordsDigest(numbered);
    const std::function<void(Dictionary&)> changes[] = {
        [](Dictionary& w) { w.databaseId = 9; },
        [](Dictionary& w) { w.id.reset(); },
        [](Dictionary& w) { w.name = w.name.value() + " "; },
        [](Dictionary& w) { w.description.reset(); },
        [](Dictionary& w) { w.description = QString(); },
    };
    // Each change touches one field of the second word and is held against the unchanged digest,
    // not against the other changes.
    for (const auto& change : changes) {
        QList<Dictionary> changed = numbered;
        change(changed[1]);
        EXPECT_NE(CategoryDownloadCommit::wordsDigest(changed), digest);
    }
    // The same list must give the same digest again; without that, the differences above would
    // prove nothing.
    EXPECT_EQ(CategoryDownloadCommit::wordsDigest(numbered), digest);
}

// The session is replaced in one write: a failed write keeps the old one.
TEST_F(DownloadCommitTest, FailedUserUpdateKeepsTheSession) {
    UserDatabase users;
    User user;
    user.id = 5;
    user.firstName = QStringLiteral("سارا");
    user.token = QStringLiteral("token");
    users.add(user);
    // The hook is set after add, so the first write succeeds and only the write made by update
    // fails.
    box_store::fault_points::setHook([](box_store::FaultPoint at, const QString& box) {
        return at == box_store::FaultPoint::writeAppend && box == QLatin1String("user")
                   ? 5 /* EIO */
                   : 0;
    });
    User changed = user;
    changed.firstName = QStringLiteral("مینا");
    EXPECT_THROW(users.update(changed), StoreError);
    box_store::fault_points::setHook({});
    ASSERT_FALSE(users.isEmpty());
    EXPECT_EQ(users.getUser().firstName, user.firstName);
    EXPECT_EQ(users.getUser().token, user.token);
}

}  // namespace
