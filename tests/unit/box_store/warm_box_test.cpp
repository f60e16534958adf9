// Boxes kept read between openings: when they are taken again, when the file is read again,
// and the memory budget that lets them go.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>

#include "box_test_support.h"
#include "database/box_store/warm_boxes.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

using WarmBox = BoxStoreTest;

// The record object at position 0: the same object after an opening that read nothing.
std::shared_ptr<Note> firstNote(const Box& box) {
    return box.valueAt(0).record<Note>();
}

QStringList titles(const Box& box) {
    QStringList all;
    for (const IndexEntry& entry : box.entries()) {
        all << *entry.value.record<Note>()->title;
    }
    return all;
}

void fill(Box& box, int count, const QString& prefix = QStringLiteral("note")) {
    std::vector<BoxValue> notes;
    for (int i = 0; i < count; ++i) {
        notes.emplace_back(makeNote(i, prefix + QString::number(i)));
    }
    box.addAll(std::move(notes));
}

TEST_F(WarmBox, AnUnchangedFileIsNotReadAgainAndWritesThroughItReachTheFile) {
    auto box = open();
    fill(*box, 3);
    const std::shared_ptr<Note> first = firstNote(*box);
    box->close();
    EXPECT_TRUE(store_->warmBoxes().holds("words"));

    box = open();
    EXPECT_EQ(firstNote(*box), first);
    EXPECT_TRUE(first->isInBox());
    box->add(makeNote(7, "seven"));
    box->remove(1);
    box->close();

    box = open();
    EXPECT_EQ(firstNote(*box), first);
    EXPECT_EQ(titles(*box), (QStringList{"note0", "note2", "seven"}));
    // A store that never saw the box reads the same from the file.
    box = reopen();
    EXPECT_NE(firstNote(*box), first);
    EXPECT_EQ(titles(*box), (QStringList{"note0", "note2", "seven"}));
    EXPECT_EQ(box->deletedCount(), 1u);
}

TEST_F(WarmBox, NextKeyIsTheOneAnOpeningThatReadTheFileWouldGive) {
    // A compaction drops the frames of deleted keys, so the file no longer shows the largest
    // key ever handed out; an opening that reads it counts from what is left.
    struct Case {
        const char* name;
        int removedDownTo;  // keys 99 down to this one are deleted
        bool compacted;
    };
    const Case cases[] = {
        {"tombstones kept in the file", 95, false},
        {"compacted away", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = open(c.name);
        for (int i = 0; i < 100; ++i) {
            box->add(makeNote(i, "n"));
        }
        for (int i = 99; i >= c.removedDownTo; --i) {
            box->remove(std::uint32_t(i));
        }
        box->close();

        // What an opening that reads the file gives, in a store that never saw the box.
        const QString coldHome = home() + "/cold";
        QFile::remove(coldHome + "/" + c.name + ".bxf");
        ASSERT_TRUE(QDir().mkpath(coldHome));
        auto cold = makeStore(coldHome);
        ASSERT_TRUE(QFile::copy(filePath(c.name), coldHome + "/" + c.name + ".bxf"));
        const std::int64_t expected = cold->open(c.name, kTestKey)->autoIncrement() + 1;
        cold.reset();
        EXPECT_EQ(expected < 100, c.compacted);

        box = open(c.name);
        EXPECT_EQ(box->add(makeNote(0, "next")), std::uint32_t(expected));
        box->close();
    }
}

TEST_F(WarmBox, AFileChangedBehindTheStoreIsReadAgain) {
    // Each change keeps the file's size and puts its modification time back, so only which
    // file it is, its change time and its bytes can tell.
    struct Case {
        const char* name;
        bool replaceByRename;  // a new file under the old name; else rewritten in place
    };
    const Case cases[] = {{"replaced under the same name", true}, {"rewritten in place", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        QFile::remove(filePath("words"));
        QFile::remove(filePath("other"));
        auto box = open();
        fill(*box, 3, "old");
        const std::shared_ptr<Note> first = firstNote(*box);
        box->close();
        // The same notes with other titles of the same length, in another box.
        auto other = open("other");
        fill(*other, 3, "new");
        other->close();
        ASSERT_EQ(readFile("other").size(), readFile("words").size());

        const QDateTime modified =
            QFile(filePath("words")).fileTime(QFileDevice::FileModificationTime);
        if (c.replaceByRename) {
            ASSERT_TRUE(QFile::remove(filePath("words")));
            ASSERT_TRUE(QFile::rename(filePath("other"), filePath("words")));
        } else {
            QFile file(filePath("words"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(readFile("other")), readFile("other").size());
        }
        QFile file(filePath("words"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        box = open();
        EXPECT_NE(firstNote(*box), first);
        EXPECT_EQ(titles(*box), (QStringList{"new0", "new1", "new2"}));
        box->close();
    }
}

TEST_F(WarmBox, TheBudgetLetsGoOfTheBoxesUsedLeastRecently) {
    const auto sizeOfOne = [&] {
        auto box = open("a");
        fill(*box, 200);
        box->close();
        return store_->warmBoxes().heldBytes();
    }();
    ASSERT_GT(sizeOfOne, 0u);
    for (const char* name : {"b", "c"}) {
        auto box = open(name);
        fill(*box, 200);
        box->close();
    }
    // Room for two of the three.
    store_->setWarmBudget(sizeOfOne * 5 / 2);
    EXPECT_FALSE(store_->warmBoxes().holds("a"));
    EXPECT_TRUE(store_->warmBoxes().holds("b"));
    EXPECT_TRUE(store_->warmBoxes().holds("c"));

    // Using b makes c the least recently used: keeping a again lets c go.
    const std::shared_ptr<Note> bFirst = firstNote(*open("b"));
    store_->open("b", kTestKey)->close();
    auto a = open("a");
    EXPECT_EQ(a->length(), 200u);
    a->close();
    EXPECT_TRUE(store_->warmBoxes().holds("a"));
    EXPECT_TRUE(store_->warmBoxes().holds("b"));
    EXPECT_FALSE(store_->warmBoxes().holds("c"));
    EXPECT_LE(store_->warmBoxes().heldBytes(), store_->warmBoxes().budget());
    EXPECT_EQ(firstNote(*open("b")), bFirst);
    store_->open("b", kTestKey)->close();

    // A box larger than the whole budget is not kept, and takes nothing from the others.
    auto big = open("big");
    fill(*big, 2000);
    big->close();
    EXPECT_FALSE(store_->warmBoxes().holds("big"));
    EXPECT_EQ(store_->warmBoxes().count(), 2u);

    // No budget: nothing is kept, every opening reads its file.
    store_->setWarmBudget(0);
    EXPECT_EQ(store_->warmBoxes().count(), 0u);
    const std::shared_ptr<Note> aFirst = firstNote(*open("a"));
    store_->open("a", kTestKey)->close();
    EXPECT_EQ(store_->warmBoxes().count(), 0u);
    auto again = open("a");
    EXPECT_NE(firstNote(*again), aFirst);
    EXPECT_EQ(again->length(), 200u);
}

// A value made from a box's contents stays with the box, warm copy included, exactly as long
// as the contents stay the same.
TEST_F(WarmBox, AMemoLastsUntilTheContentsChange) {
    struct Case {
        const char* name;
        std::function<void(Box&)> change;  // null: nothing changes
    };
    const Case cases[] = {
        {"nothing changes", nullptr},
        {"a put", [](Box& box) { box.put(BoxKey(1), BoxValue(makeNote(1, "x"))); }},
        {"an add", [](Box& box) { box.add(makeNote(9, "x")); }},
        {"a removal", [](Box& box) { box.remove(BoxKey(0)); }},
        {"a removal of a missing key", [](Box& box) { box.remove(BoxKey(77)); }},
        {"clear", [](Box& box) { box.clear(); }},
        {"replaceAll", [](Box& box) { box.replaceAll({BoxValue(makeNote(1, "y"))}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        QFile::remove(filePath("words"));
        auto box = open();
        fill(*box, 3);
        const auto memo = std::make_shared<const QStringList>(titles(*box));
        box->keepMemo("titles", memo, 100);
        EXPECT_EQ(box->memo<QStringList>("titles"), memo);
        EXPECT_FALSE(box->memo<QString>("titles")) << "another type under the same tag";
        EXPECT_FALSE(box->memo<QStringList>("other"));
        box->close();
        box = open();
        EXPECT_EQ(box->memo<QStringList>("titles"), memo) << "kept with the warm box";
        if (c.change) {
            c.change(*box);
            EXPECT_FALSE(box->memo<QStringList>("titles"));
        }
        box->close();
        box = open();
        EXPECT_EQ(box->memo<QStringList>("titles") != nullptr, c.change == nullptr);
        box->close();
    }
    // Another store writing the file (as another process would): the box is read again,
    // without the memo.
    auto box = open();
    box->keepMemo("titles", std::make_shared<const QStringList>(titles(*box)), 100);
    box->close();
    {
        const std::unique_ptr<BoxStore> other = makeStore(home());
        auto elsewhere = other->open(QStringLiteral("words"), kTestKey);
        elsewhere->add(makeNote(5, "elsewhere"));
        elsewhere->close();
    }
    box = open();
    EXPECT_FALSE(box->memo<QStringList>("titles"));
    EXPECT_TRUE(titles(*box).contains("elsewhere"));
}

}  // namespace
