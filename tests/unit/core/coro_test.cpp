#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/coro.h"

namespace {

using std::chrono::milliseconds;

void spinUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Loads that finish after `wait`; only a load whose ticket is still current lands.
class Loader : public QObject {
  public:
    std::vector<int> landed;
    int finished = 0;
    LoadCounter loads;

    QCoro::Task<void> load(int value, milliseconds wait) {
        const LoadTicket ticket(this, loads);
        co_await QCoro::sleepFor(wait);
        if (ticket.stale()) {
            co_return;
        }
        landed.push_back(value);
        ++finished;
    }

    QCoro::Task<void> nextPage(int value, milliseconds wait) {
        const LoadTicket ticket = LoadTicket::joining(this, loads);
        co_await QCoro::sleepFor(wait);
        if (ticket.stale()) {
            co_return;
        }
        landed.push_back(value);
    }
};

// Counts outside the owner: the owner may be gone when the coroutine resumes.
QCoro::Task<void> touchAfter(QObject* owner, milliseconds wait, std::shared_ptr<int> touched,
                             std::shared_ptr<bool> ended) {
    const LoadTicket ticket(owner);
    co_await QCoro::sleepFor(wait);
    *ended = true;
    if (ticket.stale()) {
        co_return;
    }
    ++*touched;
}

TEST(LoadTicket, OnlyTheNewestLoadLandsWhicheverFinishesFirst) {
    struct Case {
        int firstMs;
        int secondMs;
    };
    for (const Case c : {Case{40, 5}, Case{5, 40}}) {
        Loader loader;
        launch(&loader, loader.load(1, milliseconds(c.firstMs)));
        launch(&loader, loader.load(2, milliseconds(c.secondMs)));
        QElapsedTimer clock;
        clock.start();
        spinUntil([&] { return clock.elapsed() > 80; });
        EXPECT_EQ(loader.landed, std::vector<int>{2}) << c.firstMs << "/" << c.secondMs;
    }
}

TEST(LoadTicket, StaleOnceItsOwnerIsGone) {
    auto touched = std::make_shared<int>(0);
    auto ended = std::make_shared<bool>(false);
    auto* owner = new QObject;
    launch(owner, touchAfter(owner, milliseconds(20), touched, ended));
    delete owner;
    spinUntil([&] { return *ended; });
    EXPECT_TRUE(*ended);
    EXPECT_EQ(*touched, 0);

    QObject kept;
    *ended = false;
    launch(&kept, touchAfter(&kept, milliseconds(5), touched, ended));
    spinUntil([&] { return *ended; });
    EXPECT_EQ(*touched, 1);
}

TEST(LoadTicket, JoiningWorkBelongsToTheLatestLoad) {
    Loader loader;
    // A next page of the current list lands, and does not make the list's own load stale.
    launch(&loader, loader.load(1, milliseconds(20)));
    launch(&loader, loader.nextPage(10, milliseconds(5)));
    spinUntil([&] { return loader.finished == 1; });
    EXPECT_EQ(loader.landed, (std::vector<int>{10, 1}));

    // A new load started meanwhile drops the page that belonged to the old list.
    loader.landed.clear();
    launch(&loader, loader.nextPage(20, milliseconds(20)));
    launch(&loader, loader.load(2, milliseconds(5)));
    QElapsedTimer clock;
    clock.start();
    spinUntil([&] { return clock.elapsed() > 60; });
    EXPECT_EQ(loader.landed, std::vector<int>{2});
}

}  // namespace
