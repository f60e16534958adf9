#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "api_service/api_call.h"
#include "core/off_thread.h"
#include "model/category.h"
#include "service_test.h"

namespace {

class ReadingOffThreadTest : public ServiceTest {};

// An answer read on a worker is one of the workers the program waits for at exit,
// until its reading ends, whether the reading succeeds or throws.
TEST_F(ReadingOffThreadTest, AReadingInFlightIsWaitedForAtExit) {
    signIn();
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "reading throws" : "reading succeeds");
        ASSERT_EQ(OffThread::running(), 0);
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        auto read = [&entered, &release, throws](const QByteArray& body) {
            entered = true;
            while (!release) {
                QThread::msleep(2);
            }
            if (throws) {
                throw std::runtime_error("unreadable");
            }
            return ApiCall::readList<Category>(body);
        };
        std::optional<ApiResult<QList<Category>>> result;
        auto reading = [](QCoro::Task<ApiResult<QList<Category>>> pending,
                          std::optional<ApiResult<QList<Category>>>* out) -> QCoro::Task<> {
            out->emplace(co_await pending);
        };
        reading(ApiCall::runReadingOffThread<QList<Category>>(
                    client(), HttpRequest::get(QStringLiteral("categories")), read),
                &result);
        ASSERT_TRUE(spinUntil([&] { return entered.load(); }));
        EXPECT_EQ(OffThread::running(), 1);

        // What the program does at exit: it waits until the reading has ended.
        std::atomic<bool> waited{false};
        std::thread exiting([&waited] {
            OffThread::waitForAll();
            waited = true;
        });
        QThread::msleep(150);
        EXPECT_FALSE(waited.load());
        release = true;
        exiting.join();
        EXPECT_TRUE(waited.load());
        EXPECT_EQ(OffThread::running(), 0);

        ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->isSuccess(), !throws);
        if (!throws) {
            EXPECT_FALSE(result->data().isEmpty());
        }
    }
}

}  // namespace
