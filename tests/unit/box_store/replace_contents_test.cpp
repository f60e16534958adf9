// Replacing a box's whole contents: one step that leaves the old contents or the
// new ones, never a mix or an empty box, and never reads a box that is not open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/fault_points.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

class ReplaceContents : public BoxStoreTest {
  protected:
    void TearDown() override {
        fault_points::setHook({});
        BoxStoreTest::TearDown();
    }

    static std::vector<BoxValue> strings(const QStringList& texts) {
        std::vector<BoxValue> values;
        for (const QString& text : texts) {
            values.emplace_back(text);
        }
        return values;
    }

    void fillOld() {
        auto box = open();
        box->put(QStringLiteral("name"), "kept under a string key");
        box->addAll(strings({"old 1", "old 2", "old 3"}));
        box->remove(BoxKey(1u));
        box->close();
    }

    void replace(const QStringList& texts) {
        store_->replaceContents(QStringLiteral("words"), BoxCipherKey::fromString(kTestKey),
                                strings(texts));
    }
};

TEST_F(ReplaceContents, ClosedBoxIsReplacedWithoutBeingRead) {
    fillOld();
    // Reading the old file would fail: the replacement must not need it.
    fault_points::setHook(
        [](FaultPoint point, const QString&) { return point == FaultPoint::openRead ? EIO : 0; });
    replace({"new 1", "new 2"});
    fault_points::setHook({});
    EXPECT_FALSE(store_->isOpen(QStringLiteral("words")));
    EXPECT_FALSE(exists("words", ".lock"));
    EXPECT_FALSE(exists("words", ".bxfc"));

    auto box = reopen();
    EXPECT_EQ(stringValues(*box), (QStringList{"new 1", "new 2"}));
    EXPECT_EQ(box->keys(), (std::vector<BoxKey>{BoxKey(0u), BoxKey(1u)}));
    EXPECT_EQ(box->deletedCount(), 0u);
    // Numbering goes on after the new values.
    EXPECT_EQ(box->add("next"), 2u);
}

TEST_F(ReplaceContents, OpenBoxIsReplacedInPlaceAndStaysUsable) {
    fillOld();
    auto box = open();
    replace({"new"});
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(stringValues(*box), QStringList{"new"});
    EXPECT_EQ(box->add("more"), 1u);
    box = reopen();
    EXPECT_EQ(stringValues(*box), (QStringList{"new", "more"}));
}

TEST_F(ReplaceContents, EmptyListEmptiesTheBox) {
    fillOld();
    replace({});
    auto box = reopen();
    EXPECT_EQ(box->length(), 0u);
    EXPECT_EQ(box->add("first"), 0u);
}

TEST_F(ReplaceContents, FailureAtAnyStepKeepsTheOldContents) {
    fillOld();
    const QByteArray before = readFile("words");
    for (FaultPoint point :
         {FaultPoint::writeAppend, FaultPoint::replaceSync, FaultPoint::boxRename}) {
        fault_points::setHook(
            [point](FaultPoint at, const QString&) { return at == point ? EIO : 0; });
        EXPECT_THROW(replace({"new 1", "new 2"}), StoreError) << fault_points::name(point);
        fault_points::setHook({});
        EXPECT_EQ(readFile("words"), before) << fault_points::name(point);
        EXPECT_FALSE(exists("words", ".bxfc")) << fault_points::name(point);
        EXPECT_FALSE(store_->isOpen(QStringLiteral("words"))) << fault_points::name(point);
    }
    // And on an open box, which keeps working on its old file (also when the failure comes
    // after the box let go of that file for the rename).
    for (FaultPoint point : {FaultPoint::writeAppend, FaultPoint::boxRename}) {
        auto box = open();
        fault_points::setHook(
            [point](FaultPoint at, const QString&) { return at == point ? EIO : 0; });
        EXPECT_THROW(replace({"new"}), StoreError) << fault_points::name(point);
        fault_points::setHook({});
        EXPECT_EQ(stringValues(*box), (QStringList{"old 1", "old 3", "kept under a string key"}))
            << fault_points::name(point);
        const std::uint32_t added = box->add("after");
        box = reopen();
        EXPECT_EQ(stringValues(*box),
                  (QStringList{"old 1", "old 3", "after", "kept under a string key"}))
            << fault_points::name(point);
        box->remove(BoxKey(added));
        box->close();
    }
}

// What a crash at each step would leave on disk opens as the old contents or the
// new ones, whole.
TEST_F(ReplaceContents, CrashAtAnyStepLeavesTheOldOrTheNewContents) {
    fillOld();
    int snapshot = 0;
    fault_points::setHook([&](FaultPoint, const QString&) {
        const QString dir = home() + QStringLiteral("/crash-%1").arg(snapshot++);
        QDir().mkpath(dir);
        for (const char* ext : {".bxf", ".bxfc"}) {
            QFile::copy(filePath("words", ext), dir + "/words" + ext);
        }
        return 0;
    });
    // Large enough to be written in several pieces.
    QStringList many;
    for (int i = 0; i < 30000; ++i) {
        many.append(QStringLiteral("new value %1 ").arg(i).repeated(8));
    }
    replace(many);
    fault_points::setHook({});
    ASSERT_GE(snapshot, 3) << "the new file should be written in several pieces";

    const QStringList old{"old 1", "old 3", "kept under a string key"};
    for (int i = 0; i < snapshot; ++i) {
        auto recovered = makeStore(home() + QStringLiteral("/crash-%1").arg(i));
        auto box = recovered->open(QStringLiteral("words"), kTestKey);
        EXPECT_EQ(stringValues(*box), old) << "crash " << i;
        box->close();
    }
    auto box = reopen();
    EXPECT_EQ(stringValues(*box), many);
}

}  // namespace
