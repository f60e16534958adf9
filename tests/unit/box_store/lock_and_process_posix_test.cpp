// The lock between processes, and a process killed while it appends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "box_test_support.h"
#include "core/store_error.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

using LockAndProcess = BoxStoreTest;

// Runs `body` in a child process and returns its exit status (the child never returns into
// GoogleTest).
template <class F>
int inChild(F body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
            code = 98;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LockAndProcess, AnotherProcessCannotOpenAnOpenBox) {
    auto box = open();
    box->add("mine");
    const QString path = home();
    const int code = inChild([&] {
        BoxStore other(path);
        try {
            other.open("words", kTestKey);
        } catch (const StoreError& e) {
            return e.message().contains("locked") ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    // The refused opener left the box alone.
    EXPECT_EQ(stringValues(*box), QStringList{"mine"});
    box->add("still mine");

    box->close();
    EXPECT_EQ(inChild([&] {
                  BoxStore other(path);
                  return other.open("words", kTestKey)->length() == 2 ? 0 : 1;
              }),
              0);
}

TEST_F(LockAndProcess, SecondStoreInTheSameProcessIsLockedOut) {
    auto box = open();
    BoxStore other(home());
    EXPECT_THROW(other.open("words", kTestKey), StoreError);
    box->close();
    EXPECT_NO_THROW(other.open("words", kTestKey));
}

TEST_F(LockAndProcess, ProcessKilledMidAppendLeavesAConsistentPrefix) {
    const QString path = home();
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            BoxStore writer(path);
            auto box = writer.open("words", kTestKey);
            box->add(std::int64_t(box->autoIncrement() + 1));
            // The parent starts its clock once something was written.
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(3);
            }
            const QString big(300, QLatin1Char('w'));
            for (;;) {
                // Single frames and batches, some large enough for several pages.
                const auto n = std::int64_t(box->autoIncrement() + 1);
                if (n % 5 == 0) {
                    box->addAll({BoxValue(n), BoxValue(n + 1), BoxValue(n + 2)});
                } else {
                    box->add(n);
                }
                box->put("big", big);
            }
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        auto box = reopen();
        // Every integer key holds its own number, and keys run 0 .. n-1 without a gap.
        std::int64_t expected = 0;
        for (const IndexEntry& entry : box->entries()) {
            if (entry.key.isInteger()) {
                ASSERT_EQ(entry.key.integer(), expected) << "round " << round;
                ASSERT_EQ(entry.value, BoxValue(expected)) << "round " << round;
                ++expected;
            }
        }
        EXPECT_GT(expected, 0) << "round " << round;
        box->close();
    }
}

}  // namespace
