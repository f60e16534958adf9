// Reads and writes of an open box, and what reaches its file.
#include <gtest/gtest.h>

#include <QFile>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/format.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

using BoxOperations = BoxStoreTest;

TEST_F(BoxOperations, MissingBoxFileIsCreatedEmptyAndHomeCreatedWithParents) {
    // Replaces the fixture's store with one whose home does not exist yet. The box is asked for as
    // "Words", and the lower-case form is what names both files.
    store_ = makeStore(home() + "/a/b/databases/");
    auto box = store_->open("Words", kTestKey);
    EXPECT_EQ(box->name(), "words");
    EXPECT_EQ(box->length(), 0u);
    EXPECT_TRUE(QFile::exists(home() + "/a/b/databases/words.bxf"));
    EXPECT_TRUE(QFile::exists(home() + "/a/b/databases/words.lock"));
}

TEST_F(BoxOperations, ValuesSurviveReopening) {
    auto box = open();
    box->put(3, "three");
    box->put("name", makeNote(9, "nine"));
    // Putting key 3 moved the counter to 4; the string key in between has no effect on it.
    EXPECT_EQ(box->add("four"), 4u);
    box = reopen();
    ASSERT_EQ(box->length(), 3u);
    EXPECT_EQ(*box->get(3), BoxValue("three"));
    EXPECT_EQ(*box->get(4), BoxValue("four"));
    EXPECT_EQ(box->get("name")->record<Note>()->title, "nine");
    // An absent key gives a result that tests false; it does not throw.
    EXPECT_FALSE(box->get(5));
}

TEST_F(BoxOperations, IndexOrdersIntegersFirstThenStringsByUtf16CodeUnits) {
    auto box = open();
    // U+FF5E sorts after U+1F600 by code point but before it by UTF-16 code unit (D83D).
    const QString emoji = QStringLiteral("😀");
    const QString fullwidthTilde = QString(QChar(0xFF5E));
    // The keys go in scrambled, and each value is its key's display text, so listing the values
    // shows the index order. Integers compare as numbers (2 before 10), and string keys are
    // displayed in quotes.
    for (const BoxKey& key :
         {BoxKey("b"), BoxKey(10), BoxKey(fullwidthTilde), BoxKey("B"), BoxKey(emoji), BoxKey(2),
          BoxKey("a"), BoxKey(4294967295u), BoxKey(0)}) {
        box->put(key, key.toDisplayString());
    }
    const QStringList expected = {"0",
                                  "2",
                                  "10",
                                  "4294967295",
                                  "\"B\"",
                                  "\"a\"",
                                  "\"b\"",
                                  "\"" + emoji + "\"",
                                  "\"" + fullwidthTilde + "\""};
    EXPECT_EQ(stringValues(*box), expected);
    // The four integers take positions 0 to 3, so position 4 is the first string key.
    EXPECT_EQ(*box->valueAt(4).get<QString>(), "\"B\"");
    box = reopen();
    // The file holds the frames in the order they were written, so the sorted index has to be
    // rebuilt on opening.
    EXPECT_EQ(stringValues(*box), expected);
}

TEST_F(BoxOperations, KeysOutOfRangeAreRefused) {
    EXPECT_THROW(BoxKey(-1), StoreError);
    // 2^32 is 4294967296, one more than the largest integer key, which the index test above
    // stores.
    EXPECT_THROW(BoxKey(std::int64_t(1) << 32), StoreError);
    // The limit for string keys lies between these two lines: 255 characters pass and 256 do not.
    EXPECT_THROW(BoxKey(QString(256, 'k')), StoreError);
    EXPECT_NO_THROW(BoxKey(QString(255, 'k')));
}

TEST_F(BoxOperations, ValueAtOutsideTheIndexFails) {
    auto box = open();
    box->add(1);
    EXPECT_EQ(box->valueAt(0), BoxValue(1));
    EXPECT_THROW(box->valueAt(1), StoreError);
}

TEST_F(BoxOperations, AddAllIsOneAppendOfConsecutiveKeys) {
    auto box = open();
    box->add("first");
    const auto before = readFile("words").size();
    // "first" took key 0, so the batch gets 1, 2 and 3.
    const auto keys = box->addAll({BoxValue("a"), BoxValue("b"), BoxValue("c")});
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{1, 2, 3}));
    const QByteArray file = readFile("words");
    // Three frames of 4 + 5 + 32 + 4 bytes were appended, one after another.
    EXPECT_EQ(file.size() - before, 3 * 45);
    // The frame of "first" plus the three new ones; each value of the batch keeps a frame of its
    // own.
    EXPECT_EQ(frameSpans(file).size(), 4u);
    EXPECT_EQ(stringValues(*box), (QStringList{"first", "a", "b", "c"}));
}

TEST_F(BoxOperations, SixteenBytePlaintextGivesA48ByteValueSection) {
    auto box = open();
    box->put(1, QString(11, 'x'));  // 1 type byte + 4 count bytes + 11 = 16 bytes
    const QByteArray file = readFile("words");
    // Padding always adds at least one byte, so 16 bytes of plaintext grow by a whole block to 32,
    // and the 16-byte IV in front makes 48. Around it stand the length (4), the key (5) and the
    // checksum (4).
    ASSERT_EQ(file.size(), 4 + 5 + 48 + 4);
    // The section starts at byte 9, after length and key. In the plaintext, 04 is the type byte
    // and 0b000000 is the count 11, lowest byte first.
    EXPECT_EQ(decryptSection(file.mid(9, 48)),
              QByteArray::fromHex("040b000000") + QByteArray(11, 'x'));
}

TEST_F(BoxOperations, IntegerBeyond2To53ReadsBackAsBinary64) {
    auto box = open();
    const std::int64_t twoTo53 = std::int64_t(1) << 53;
    box->put(1, makeNote(twoTo53 + 1, "big"));
    box->put(2, twoTo53 + 1);
    // Reopening forces the values to come from the file. Binary64 has 53 significant bits, so 2^53
    // + 1 lies halfway between two representable numbers and rounds to the even one, 2^53. This
    // holds for a record's field as well as for a plain value.
    box = reopen();
    EXPECT_EQ(box->get(1)->record<Note>()->id, twoTo53);
    EXPECT_EQ(*box->get(2), BoxValue(twoTo53));
}

TEST_F(BoxOperations, DeletingAnAbsentKeyWritesNothing) {
    auto box = open();
    box->put(1, "one");
    box->remove(1);
    // Taken after the first removal, so the snapshot already contains that deletion. What follows
    // covers a key deleted before and two that never existed.
    const QByteArray before = readFile("words");
    const auto deleted = box->deletedCount();
    box->remove(1);
    box->remove(77);
    box->remove("nothing");
    EXPECT_EQ(readFile("words"), before);
    EXPECT_EQ(box->deletedCount(), deleted);
}

TEST_F(BoxOperations, DeletedCountCountsReplacedAndRemovedKeysNotTombstones) {
    auto box = open();
    box->put(1, "a");
    box->put(1, "b");  // replaces: 1
    box->put(2, "c");
    box->remove(2);  // removes: 2
    box->remove(2);  // absent: nothing
    EXPECT_EQ(box->deletedCount(), 2u);
    // The count is not carried over in memory: a fresh store has to reach the same 2 by reading
    // the frames back.
    box = reopen();
    EXPECT_EQ(box->deletedCount(), 2u);
    EXPECT_EQ(stringValues(*box), QStringList{"b"});
}

TEST_F(BoxOperations, AutoIncrementAfterClearAndAfterTombstonedKeys) {
    auto box = open();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(box->add(i), std::uint32_t(i));
    }
    for (int i = 5; i < 10; ++i) {
        box->remove(i);
    }
    // Deleted keys are not handed out again: the counter stands at 10 although the highest live
    // key is 4.
    EXPECT_EQ(box->add("x"), 10u);
    box->remove(10);
    box = reopen();
    // Keys 0 .. 10 were written as values; 5 .. 10 are deleted.
    EXPECT_EQ(box->length(), 5u);
    // Key 10 survives in the file only as a deleted key, yet it still counts when the counter is
    // restored, so the next key is 11 and not 5.
    EXPECT_EQ(box->add("y"), 11u);

    // clear answers the number of live entries: keys 0 to 4 and 11 make 6. It also empties the
    // file and starts the counter again at 0.
    EXPECT_EQ(box->clear(), 6u);
    EXPECT_EQ(readFile("words").size(), 0);
    EXPECT_EQ(box->add("z"), 0u);
    box->put(41, "put raises the counter too");
    EXPECT_EQ(box->add("w"), 42u);
}

TEST_F(BoxOperations, ClosedBoxRefusesEveryOperation) {
    auto box = open();
    box->add(1);
    box->close();
    box->close();  // nothing happens
    EXPECT_FALSE(store_->isOpen("words"));
    // Closing gives up the lock file, which is what lets the box be opened again below.
    EXPECT_FALSE(exists("words", ".lock"));
    EXPECT_THROW(box->length(), StoreError);
    EXPECT_THROW(box->values(), StoreError);
    EXPECT_THROW(box->valueAt(0), StoreError);
    EXPECT_THROW(box->get(0), StoreError);
    EXPECT_THROW(box->put(0, 1), StoreError);
    EXPECT_THROW(box->add(1), StoreError);
    EXPECT_THROW(box->addAll({BoxValue(1)}), StoreError);
    EXPECT_THROW(box->remove(0), StoreError);
    EXPECT_THROW(box->clear(), StoreError);
    EXPECT_THROW(box->compact(), StoreError);
    // EXPECT_THROW looks at the type alone, so the box name and message are checked here. No
    // failure branch is needed, since the same call was already required to throw above.
    try {
        box->add(1);
    } catch (const StoreError& e) {
        EXPECT_EQ(e.box(), "words");
        EXPECT_TRUE(e.message().contains("closed"));
    }
    // Opening again gives a new, open box with the same contents.
    auto again = open();
    // `box` is still held here, so the new box cannot have been given the old one's address by
    // chance.
    EXPECT_NE(again, box);
    EXPECT_EQ(again->length(), 1u);
}

TEST_F(BoxOperations, SecondOpeningInTheSameStoreReturnsTheSameBox) {
    // Names are compared without regard to case, so both spellings lead to one shared box.
    auto a = open("Words");
    auto b = open("WORDS");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(store_->isOpen("words"));
}

TEST_F(BoxOperations, NamesThatCannotNameAFileAreRefused) {
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../escape"}) {
        EXPECT_THROW(open(QString::fromUtf8(bad)), StoreError) << bad;
    }
}

TEST_F(BoxOperations, UnencodableValueChangesNothing) {
    // No adapter is registered for this type, so a value holding it cannot be encoded.
    struct Stranger : BoxRecord {};
    auto box = open();
    box->put(1, "one");
    const QByteArray before = readFile("words");
    EXPECT_THROW(box->put(1, std::make_shared<Stranger>()), StoreError);
    // The first value could be stored by itself. That it is not shows a batch is written whole or
    // not at all.
    EXPECT_THROW(box->addAll({BoxValue(2), BoxValue(std::make_shared<Stranger>())}), StoreError);
    EXPECT_EQ(readFile("words"), before);
    EXPECT_EQ(stringValues(*box), QStringList{"one"});
}

TEST_F(BoxOperations, RegisteringAfterTheFirstOpeningIsRefused) {
    struct Late : BoxRecord {};
    class LateAdapter : public TypedRecordAdapter<Late> {
        void writeRecord(const Late&, ValueWriter&) const override {}
        std::shared_ptr<Late> readRecord(ValueReader&) const override { return nullptr; }
    };
    open();
    // Id 7 differs from the one Note uses, so a clash of ids is not the reason for the refusal.
    EXPECT_THROW(store_->registerAdapter(7, std::make_unique<LateAdapter>()), StoreError);
}

TEST_F(BoxOperations, StoredRecordRemembersItsBoxAndKeyUntilReplacedDeletedOrCleared) {
    auto box = open();
    auto first = makeNote(1, "first");
    auto second = makeNote(2, "second");
    EXPECT_FALSE(first->isInBox());
    box->put(7, first);
    EXPECT_EQ(first->boxName(), "words");
    EXPECT_EQ(first->boxKey(), BoxKey(7));

    box->put(7, first);  // stored again under its own key: still placed
    EXPECT_TRUE(first->isInBox());
    box->put(7, second);  // overwritten
    EXPECT_FALSE(first->isInBox());
    EXPECT_EQ(second->boxKey(), BoxKey(7));
    box->remove(7);
    EXPECT_FALSE(second->isInBox());

    // `first` was released when it was overwritten, so it can be stored anew. Key 7 was used and
    // deleted, which makes this key 8.
    const std::uint32_t key = box->add(first);
    box = reopen();
    // This is a new object built from the file, so its box and key were set by reading and not by
    // put.
    auto read = box->get(key)->record<Note>();
    EXPECT_EQ(read->boxName(), "words");
    EXPECT_EQ(read->boxKey(), BoxKey(key));
    // A copy is not stored anywhere.
    Note copy = *read;
    EXPECT_FALSE(copy.isInBox());
    box->clear();
    // clear also detaches records that callers still hold.
    EXPECT_FALSE(read->isInBox());
}

}  // namespace
