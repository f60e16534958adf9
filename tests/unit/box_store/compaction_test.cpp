// When compaction runs, what it leaves, and what a failure or a crash at each of its steps
// leaves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/fault_points.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

// Drives compaction both by the automatic rule and on demand, and compares the file, the box's
// index and a reopened box afterwards. A fault hook is called at the steps of a compaction: by
// returning an error number it makes that step fail, and by returning 0 it lets the step pass,
// which the crash test uses to copy the files at that moment. The hook is shared by the whole
// process, so it has to be removed before a test goes on to ordinary work.
class Compaction : public BoxStoreTest {
  protected:
    void TearDown() override {
        // A failed ASSERT leaves a test early with its hook still set, and the hook may hold
        // references to that test's locals. Removing it first also keeps it out of the base
        // class's cleanup.
        fault_points::setHook({});
        BoxStoreTest::TearDown();
    }
    // A box whose live values are big enough for a compaction to copy several chunks, and
    // with more than enough replaced frames to be compacted on demand.
    std::shared_ptr<Box> boxWithGarbage() {
        auto box = open();
        std::vector<BoxValue> values;
        for (int i = 0; i < 100; ++i) {
            values.emplace_back(QString(1000, QLatin1Char('a' + i % 26)) + QString::number(i));
        }
        box->addAll(values);
        // The 40 overwrites and the one remove count as 41 deleted frames. That stays under the
        // automatic limit of 60, so the garbage is still there when the test calls compact itself.
        for (int i = 0; i < 40; ++i) {
            box->put(i, QStringLiteral("replaced %1").arg(i));
        }
        box->remove(99);
        expected_ = stringValues(*box);
        return box;
    }
    // The live values in key order, taken by boxWithGarbage before a compaction; compaction must
    // not change them.
    QStringList expected_;
};

TEST_F(Compaction, SixtyOneOverwritesCompactSixtyDoNot) {
    auto box = open();
    box->put(0, 0);
    for (int i = 1; i <= 60; ++i) {
        box->put(0, i);
    }
    // The first put replaces nothing, so 60 overwrites leave 61 frames, 60 of them dead.
    EXPECT_EQ(frameSpans(readFile("words")).size(), 61u);
    EXPECT_EQ(box->deletedCount(), 60u);

    box->put(0, 61);
    // The 61st overwrite passes the limit, and the one live frame makes the ratio 61 to 1. The put
    // itself compacts, so the file is already small when it returns.
    EXPECT_EQ(frameSpans(readFile("words")).size(), 1u);
    EXPECT_EQ(box->deletedCount(), 0u);
    // The index has to follow the frame to its new place, or the next read would go to an offset
    // of the old file.
    EXPECT_EQ(box->entries()[0].offset, 0u);
    EXPECT_EQ(box->fileSize(), std::uint64_t(readFile("words").size()));
    EXPECT_FALSE(exists("words", ".bxfc"));
    box = reopen();
    EXPECT_EQ(*box->get(0), BoxValue(61));
}

// The ratio is deleted frames over live keys, and both conditions must hold: more than 60 deleted
// and a ratio above 0.15. 63 / 420 is exactly 0.15 and does not compact, while 64 / 420 is about
// 0.152 and does.
TEST_F(Compaction, RatioRuleIsStrictAndCountsAnEmptyBoxAsAbove) {
    const struct {
        int live;
        int deleted;
        bool compacts;
    } cases[] = {
        {400, 61, true},     // 0.1525
        {420, 63, false},    // exactly 0.15
        {420, 64, true},     // just above
        {1000, 100, false},  // many deleted, low ratio
        {0, 61, true},       // nothing live
        {0, 60, false},      // not more than 60
    };
    for (const auto& c : cases) {
        auto box = open();
        // The loops below address keys from 0, so clear has to restart the numbering that addAll
        // uses.
        box->clear();
        // Sized by the larger number so that there are enough keys to delete: the case of 0 live
        // and 61 deleted adds 61 values and removes them all. With 420 live and 64 deleted there
        // is nothing to remove, and the second loop makes 64 overwrites.
        std::vector<BoxValue> values(std::size_t(std::max(c.live, c.deleted)), BoxValue(1));
        box->addAll(values);
        // Deletes of keys beyond the live ones first, then overwrites, up to c.deleted.
        int deleted = 0;
        for (int k = c.live; k < int(values.size()) && deleted < c.deleted; ++k, ++deleted) {
            box->remove(k);
            if (deleted + 1 < c.deleted) {
                ASSERT_GT(box->deletedCount(), 0u);
            }
        }
        for (int k = 0; deleted < c.deleted; ++deleted, k = (k + 1) % std::max(c.live, 1)) {
            box->put(k, 2);
        }
        // A count of zero shows that the compaction came with the last step. Had it come at the
        // 61st of 64 overwrites, the last three would still be counted.
        EXPECT_EQ(box->deletedCount() == 0, c.compacts)
            << c.live << " live, " << c.deleted << " deleted";
        EXPECT_EQ(box->length(), std::size_t(c.live));
    }
}

TEST_F(Compaction, KeepsLiveFramesByteForByteInFileOrder) {
    auto box = open();
    box->put(5, "five");
    box->put(1, "one");
    box->put(3, "three");
    box->put(1, "one again");
    box->remove(3);
    const QByteArray before = readFile("words");
    const auto spans = frameSpans(before);
    ASSERT_TRUE(box->compact());
    // Frame of key 5 (first written), then the second frame of key 1.
    EXPECT_EQ(readFile("words"), before.mid(spans[0].offset, spans[0].length) +
                                     before.mid(spans[3].offset, spans[3].length));
    EXPECT_EQ(box->entries()[0].offset, std::uint64_t(spans[0].length));  // key 1
    EXPECT_EQ(box->entries()[1].offset, 0u);                              // key 5
    // A write after the compaction shows that new frames go to the new file, behind the two that
    // were kept. Its key is above 5, so it comes last in key order.
    box->add("six");
    box = reopen();
    EXPECT_EQ(stringValues(*box), (QStringList{"one again", "five", "six"}));
}

TEST_F(Compaction, FailureAtAnyStepLeavesTheBoxUsableOnItsOldFile) {
    for (FaultPoint point : {FaultPoint::compactionCopy, FaultPoint::compactionSync,
                             FaultPoint::compactionReplace, FaultPoint::boxRename}) {
        auto box = boxWithGarbage();
        const QByteArray before = readFile("words");
        fault_points::setHook(
            [point](FaultPoint at, const QString&) { return at == point ? EIO : 0; });
        EXPECT_FALSE(box->compact()) << fault_points::name(point);
        fault_points::setHook({});
        EXPECT_EQ(readFile("words"), before) << fault_points::name(point);
        EXPECT_FALSE(exists("words", ".bxfc")) << fault_points::name(point);
        // The dead frames are still in the old file, so they must still be counted for a later
        // compaction.
        EXPECT_GT(box->deletedCount(), 0u);
        EXPECT_EQ(stringValues(*box), expected_) << fault_points::name(point);
        // An append followed by a reopening shows that the box still writes to the file that is in
        // place, and not to the abandoned copy.
        box->add("after");
        box = reopen();
        EXPECT_EQ(stringValues(*box), expected_ << "after") << fault_points::name(point);
        // Empties the box so that boxWithGarbage starts from key 0 again for the next point.
        box->clear();
        box->close();
    }
}

TEST_F(Compaction, CrashAtAnyStepRecoversTheOldOrTheNewFile) {
    auto box = boxWithGarbage();
    // At every step, copy what is on disk: that is what a crash there would leave.
    int snapshot = 0;
    QStringList points;
    fault_points::setHook([&](FaultPoint point, const QString&) {
        const QString dir = home() + QStringLiteral("/crash-%1").arg(snapshot++);
        QDir().mkpath(dir);
        for (const char* ext : {".bxf", ".bxfc"}) {
            // A copy fails quietly when its source does not exist, so a step without a compaction
            // file leaves just the box file in the snapshot.
            QFile::copy(filePath("words", ext), dir + "/words" + ext);
        }
        const std::string_view name = fault_points::name(point);
        points.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
        return 0;
    });
    ASSERT_TRUE(box->compact());
    fault_points::setHook({});
    EXPECT_GE(points.count("compaction.copy"), 2) << "the copy should take several chunks";
    EXPECT_TRUE(points.contains("compaction.replaced"));

    for (int i = 0; i < snapshot; ++i) {
        const QString dir = home() + QStringLiteral("/crash-%1").arg(i);
        auto recovered = makeStore(dir);
        auto crashed = recovered->open("words", kTestKey);
        // Old and new file hold the same live values, so one expected list serves whichever of
        // them the recovery picks.
        EXPECT_EQ(stringValues(*crashed), expected_) << points[i].toStdString();
        EXPECT_FALSE(QFile::exists(dir + "/words.bxfc")) << points[i].toStdString();
    }
    EXPECT_EQ(stringValues(*box), expected_);
}

}  // namespace
