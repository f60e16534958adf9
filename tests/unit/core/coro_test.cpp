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
#include "core/pause.h"
#include "support/event_loop.h"

namespace {

using std::chrono::milliseconds;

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

// Pauses an hour on behalf of owner, then notes that it went on.
QCoro::Task<void> pauseOnBehalfOf(QObject* owner, std::shared_ptr<bool> resumed,
                                  std::shared_ptr<bool> sawOwner) {
    const LoadTicket ticket(owner);
    co_await pauseFor(owner, std::chrono::hours(1));
    *resumed = true;
    *sawOwner = !ticket.stale();
}

TEST(PauseFor, EndsAfterItsTimeWhileTheOwnerStays) {
    QObject owner;
    auto resumed = std::make_shared<bool>(false);
    auto pausing = [&]() -> QCoro::Task<void> {
        co_await pauseFor(&owner, milliseconds(10));
        *resumed = true;
    };
    launch(&owner, pausing());
    EXPECT_FALSE(*resumed);
    spinUntil([&] { return *resumed; });
    EXPECT_TRUE(*resumed);
}

TEST(PauseFor, NeverEndsBeforeItsTime) {
    // Waits the splash screen and the lists keep to are counted from here: a pause that ends
    // early (as a coarse timer may, by up to a twentieth) shortens them.
    QObject owner;
    for (int i = 0; i < 6; ++i) {
        bool resumed = false;
        QElapsedTimer clock;
        auto pausing = [&]() -> QCoro::Task<void> {
            clock.start();
            co_await pauseFor(&owner, milliseconds(130));
            resumed = true;
        };
        launch(&owner, pausing());
        spinUntil([&] { return resumed; });
        ASSERT_TRUE(resumed);
        EXPECT_GE(clock.elapsed(), 129) << "pause " << i;
    }
}

TEST(PauseFor, EndsWhenItsOwnerGoesEvenWithoutTheEventLoopRunningTimers) {
    // As at the program's end: the pages go, the queued calls are delivered, and no timer
    // fires again. The paused coroutine must end (or all it holds stays for good).
    auto resumed = std::make_shared<bool>(false);
    auto sawOwner = std::make_shared<bool>(true);
    auto* owner = new QObject;
    launch(owner, pauseOnBehalfOf(owner, resumed, sawOwner));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_FALSE(*resumed) << "ended before its time";
    delete owner;
    EXPECT_FALSE(*resumed) << "resumed inside the owner's destructor";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_TRUE(*resumed);
    EXPECT_FALSE(*sawOwner);
}

}  // namespace
