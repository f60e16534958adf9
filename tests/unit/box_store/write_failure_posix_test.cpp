// A write that fails is undone: in the index, in the counts and in the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/fault_points.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

class WriteFailure : public BoxStoreTest {
  protected:
    void TearDown() override {
        fault_points::setHook({});
        BoxStoreTest::TearDown();
    }
};

// Lowers the file size limit for as long as it lives; a write past it fails with EFBIG (the
// signal that would otherwise end the process is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_ = nullptr;
};

TEST_F(WriteFailure, DiskFullMidBatchIsRolledBackAndTheFileCutBack) {
    auto box = open();
    auto kept = makeNote(1, "kept");
    box->put(0, kept);
    box->put(1, "one");
    const QByteArray before = readFile("words");
    const auto deleted = box->deletedCount();

    {
        // Room for part of the batch only: the write stops half-way.
        FileSizeLimit limit(rlim_t(before.size() + 100));
        std::vector<BoxValue> batch;
        for (int i = 0; i < 20; ++i) {
            batch.emplace_back(QString(50, QLatin1Char('a' + i)));
        }
        EXPECT_THROW(box->addAll(batch), StoreError);
        try {
            box->put(0, QString(200, QLatin1Char('r')));
            ADD_FAILURE() << "a write past the limit succeeded";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.box(), "words");
        }
    }

    // Index, counts, record placement and file are as before the failed writes.
    EXPECT_EQ(box->length(), 2u);
    EXPECT_EQ(box->get(0)->record<Note>(), kept);
    EXPECT_TRUE(kept->isInBox());
    EXPECT_EQ(*box->get(1), BoxValue("one"));
    EXPECT_EQ(box->deletedCount(), deleted);
    EXPECT_EQ(box->fileSize(), std::uint64_t(before.size()));
    EXPECT_EQ(readFile("words"), before);

    // The box goes on: new frames follow the last good one and survive reopening.
    const std::uint32_t key = box->add("after");
    box = reopen();
    EXPECT_EQ(box->length(), 3u);
    EXPECT_EQ(*box->get(key), BoxValue("after"));
}

TEST_F(WriteFailure, InjectedWriteErrorReachesTheCaller) {
    auto box = open();
    box->add("a");
    const QByteArray before = readFile("words");
    fault_points::setHook([](FaultPoint point, const QString&) {
        return point == FaultPoint::writeAppend ? ENOSPC : 0;
    });
    try {
        box->add("b");
        FAIL() << "the write succeeded";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("cannot write")) << e.message().toStdString();
    }
    fault_points::setHook({});
    EXPECT_EQ(readFile("words"), before);
    EXPECT_EQ(stringValues(*box), QStringList{"a"});
}

}  // namespace
