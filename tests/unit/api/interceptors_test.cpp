// The bearer token, the sign-out on a 401 outside a sign-in, and callers that go away.
#include <QPointer>

#include "api_service/clients/api_interceptors.h"
#include "api_service/inbox_message_repository.h"
#include "api_service/user_repository.h"
#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "service_test.h"

namespace {

class InterceptorsTest : public ServiceTest {
  protected:
    static QJsonObject lastHeaders() { return service().lastRequest().value("headers").toObject(); }
};

TEST_F(InterceptorsTest, BearerTokenOnlyWhileAUserWithATokenIsHeld) {
    ApiInterceptors::setInLoginPage(true);  // 401s come back as results here
    UserRepository users(client());

    await(users.getUser());  // no user at all
    QJsonObject headers = lastHeaders();
    EXPECT_FALSE(headers.contains("Authorization"));
    EXPECT_EQ(headers.value("Content-Type").toString(), QStringLiteral("application/json"));
    EXPECT_EQ(headers.value("Accept").toString(), QStringLiteral("application/json"));
    EXPECT_EQ(headers.value("Charset").toString(), QStringLiteral("utf-8"));

    User withoutToken;
    withoutToken.phoneNumber = QStringLiteral("09350000010");
    sl<LoggedInUserCubit>().updateUser(withoutToken);
    EXPECT_EQ(await(users.getUser()).error(), NetworkExceptions::unauthorisedRequest());
    EXPECT_FALSE(lastHeaders().contains("Authorization"));

    const QString token = signIn(QStringLiteral("09350000010"));
    ASSERT_TRUE(await(users.getUser()).isSuccess());
    EXPECT_EQ(lastHeaders().value("Authorization").toString(), QStringLiteral("Bearer ") + token);

    // After signing out, nothing is sent again: the token is read for every request.
    signOut();
    await(users.getUser());
    EXPECT_FALSE(lastHeaders().contains("Authorization"));
}

TEST_F(InterceptorsTest, During_A_SignIn_A401ReachesTheCaller) {
    signIn();
    service().dev("POST", "/dev/tokens/expire");
    bool handlerRan = false;
    ApiInterceptors::setUnauthorizedHandler([&] { handlerRan = true; });
    ApiInterceptors::setInLoginPage(true);
    const auto result = await(UserRepository(client()).getUser());
    EXPECT_EQ(result.error(), NetworkExceptions::unauthorisedRequest());
    EXPECT_FALSE(handlerRan);
}

// Counts the frames of a caller coroutine that are alive.
struct FrameProbe {
    static inline int alive = 0;
    FrameProbe() { ++alive; }
    ~FrameProbe() { --alive; }
};

// A screen's coroutine: awaits the call, then would use the answer.
QCoro::Task<> loadProfile(bool* resumed) {
    FrameProbe probe;
    UserRepository users(ApiClient().init());
    auto call = users.getUser();
    const auto result = co_await std::move(call);
    *resumed = true;  // must never run after a 401 outside a sign-in
    Q_UNUSED(result);
}

// The page that owns the coroutine above, one level up.
QCoro::Task<> openPage(bool* resumed, bool* pageResumed) {
    FrameProbe probe;
    auto loading = loadProfile(resumed);
    co_await std::move(loading);
    *pageResumed = true;
}

TEST_F(InterceptorsTest, A401OutsideASignInSignsOutAndTheCallNeverCompletes) {
    signIn();
    service().dev("POST", "/dev/tokens/expire");
    int handlerRuns = 0;
    ApiInterceptors::setUnauthorizedHandler([&] { ++handlerRuns; });

    bool resumed = false;
    bool pageResumed = false;
    openPage(&resumed, &pageResumed);  // started and left to run, as a screen does
    EXPECT_EQ(FrameProbe::alive, 2);
    ASSERT_TRUE(spinUntil([&] { return handlerRuns > 0; }));
    spinUntil([] { return FrameProbe::alive == 0; }, 2000);

    EXPECT_EQ(handlerRuns, 1);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(pageResumed);
    // Both frames are released (LeakSanitizer checks the rest at exit).
    EXPECT_EQ(FrameProbe::alive, 0);
    // The held user is left alone; the handler decides what to clear.
    EXPECT_TRUE(sl<LoggedInUserCubit>().state().user.has_value());
}

TEST_F(InterceptorsTest, CallsWaitingWhenTheClientGoesAreAbandonedAndReleased) {
    signIn();
    injectFault("/api/user/info", {{"delay_ms", 3000}});
    bool resumed = false;
    bool pageResumed = false;
    openPage(&resumed, &pageResumed);  // the program ends while this waits
    ASSERT_TRUE(spinUntil(
        [] { return service().lastRequest().value("path").toString() == "/api/user/info"; }));
    EXPECT_EQ(FrameProbe::alive, 2);

    ApiClient::shutdown();

    EXPECT_FALSE(resumed);
    EXPECT_FALSE(pageResumed);
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(InterceptorsTest, A403NeverSignsOut) {
    signIn();
    bool handlerRan = false;
    ApiInterceptors::setUnauthorizedHandler([&] { handlerRan = true; });
    injectFault("/api/user/info", {{"status", 403}});
    EXPECT_EQ(await(UserRepository(client()).getUser()).error(),
              NetworkExceptions::unauthorisedRequest());
    EXPECT_FALSE(handlerRan);
}

// A state holder that a page owns; it may be destroyed while its request is in flight.
class CountHolder : public QObject {
  public:
    QCoro::Task<> refresh() {
        // The rule for every member coroutine: guard `this`, check after each co_await.
        QPointer<CountHolder> self(this);
        InboxMessageRepository inbox(ApiClient().init());
        auto call = inbox.getUnReadCount();
        const auto result = co_await std::move(call);
        if (!self) {
            co_return;
        }
        count = result.isSuccess() ? result.data().count.value_or(-1) : -1;
    }
    qint64 count = 0;
};

TEST_F(InterceptorsTest, ACallerDestroyedInFlightIsNotResumedInto) {
    signIn();
    injectFault("/api/inbox/unread/count", {{"delay_ms", 400}});
    auto* holder = new CountHolder;
    holder->refresh();
    delete holder;  // the page closes while the request is in flight
    // The answer arrives later; AddressSanitizer catches any use of the freed holder.
    ASSERT_TRUE(spinUntil([] {
        return service()
                   .dev("GET", "/dev/requests")
                   .object()
                   .value("paths")
                   .toObject()
                   .value("/api/inbox/unread/count")
                   .toInt() > 0;
    }));
    spinUntil([] { return false; }, 800);

    // The same holder kept alive gets its answer.
    CountHolder kept;
    QCoro::waitFor(kept.refresh());
    EXPECT_GT(kept.count, 0);
}

}  // namespace
