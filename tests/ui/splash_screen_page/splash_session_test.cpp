/*
 * Plays whole starts of the program on the shared account harness. A test prepares a session, a
 * preference, a stored configuration or a service fault, pushes a SplashScreen and waits for the
 * page that should replace it. It then compares what the start left behind: the user box, the
 * logged-in user, the toasts and the requests that the service received. The preparation has to
 * come before the push, because the splash begins its work from there. Elapsed times are checked
 * only from below, since a slow machine may take longer.
 */
#include "splash_session_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "api_service/clients/api_interceptors.h"
#include "app/main_window.h"
#include "core/preference_store.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "database/box_store/file_lock.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "model/app_config.h"
#include "page/common/digits_field.h"
#include "page/login/ui/login_page.h"
#include "page/login/ui/sms_verify_dialog.h"
#include "page/menu_page/menu_cubit.h"
#include "page/menu_page/menu_page.h"
#include "page/splash_screen_page/splash_screen.h"
#include "page/update_profile/update_profile_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/account_support.h"
#include "support/event_loop.h"
#include "support/ui_actions.h"
#include "utils/r.h"
#include "widget/buttons/custom_text_button.h"

namespace {

// Reached through a function, so nothing here touches the harness before the tests run.
UiHarness& app() {
    return accountHarness();
}

const QString kUserInfo = QStringLiteral("/api/user/info");
const QString kUnreadCount = QStringLiteral("/api/inbox/unread/count");

void startSplash() {
    app().navigator().push(new SplashScreen);
}

}  // namespace

// Qt Test calls init and cleanup around each data row too, so every row gets a case of its own.
void SplashSessionTest::init() {
    app().beginCase();
}

void SplashSessionTest::cleanup() {
    app().endCase();
}

// An empty version stands for a first start. Whatever was stored before, all three rows must end
// with 1.2.0 stored.
void SplashSessionTest::startWithoutSessionOpensSignIn_data() {
    QTest::addColumn<QString>("storedVersion");
    QTest::newRow("first start") << QString();
    QTest::newRow("after an update") << QStringLiteral("1.1.0");
    QTest::newRow("same version") << QStringLiteral("1.2.0");
}

void SplashSessionTest::startWithoutSessionOpensSignIn() {
    QFETCH(QString, storedVersion);
    // On a first start the key is left unset, not written as an empty value.
    if (!storedVersion.isEmpty()) {
        app().preferences().setValue(SplashScreen::kVersionKey, storedVersion);
    }
    // Started before the push, so the time measured covers the splash's whole wait.
    QElapsedTimer clock;
    clock.start();
    startSplash();
    QVERIFY(app().waitForTop<LoginPage>() != nullptr);
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(app().preferences().value(SplashScreen::kVersionKey), QStringLiteral("1.2.0"));
    // The splash was replaced and not covered, so going back from the sign-in page cannot return
    // to it.
    QCOMPARE(app().navigator().depth(), 1);
    QVERIFY(ApiInterceptors::inLoginPage());
    QVERIFY(!sl<LoggedInUserCubit>().state().user.has_value());
    app().screenshot(QStringLiteral("login"));
}

void SplashSessionTest::storedSessionIsRefreshed_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<bool>("toMenu");
    QTest::newRow("named user opens the menu")
        << QStringLiteral("09120000101") << QStringLiteral("سارا") << true;
    QTest::newRow("user without names opens the profile")
        << QStringLiteral("09120000102") << QString() << false;
}

void SplashSessionTest::storedSessionIsRefreshed() {
    QFETCH(QString, phone);
    QFETCH(QString, firstName);
    QFETCH(bool, toMenu);
    // Without a first name the last name is left out as well, so the second row signs in a user
    // with neither.
    const User user = app().signIn(phone, firstName, firstName.isEmpty() ? QString() : "احمدی");
    // The token is dereferenced for the header check below, so it has to be present.
    QVERIFY(user.token.has_value());
    app().storeSession(user);
    startSplash();
    if (toMenu) {
        QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    } else {
        auto* profile = app().waitForTop<UpdateProfilePage>();
        QVERIFY(profile != nullptr);
        QVERIFY(profile->isFromLogin());
    }
    QCOMPARE(app().navigator().depth(), 1);
    // The refresh carried the stored token, and the service's copy keeps both tokens.
    QCOMPARE(lastRequestHeader("Authorization"), "Bearer " + *user.token);
    const User stored = sl<UserDatabase>().getUser();
    QCOMPARE(stored.token, user.token);
    QCOMPARE(stored.refreshToken, user.refreshToken);
    QCOMPARE(stored.phoneNumber, user.phoneNumber);
    QVERIFY(stored.updatedAt.has_value());
    const std::optional<User>& session = sl<LoggedInUserCubit>().state().user;
    QVERIFY(session.has_value());
    QCOMPARE(session->token, user.token);
    QCOMPARE(session->firstName, user.firstName);
    // Equal update times show that the box and the logged-in state both hold the refreshed copy.
    QCOMPARE(session->updatedAt, stored.updatedAt);
}

void SplashSessionTest::refusedRefreshStaysWithWarning_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << 500 << R::strings().failure.serverSideProblem;
    QTest::newRow("forbidden") << 403 << R::strings().failure.notAuthenticated;
}

void SplashSessionTest::refusedRefreshStaysWithWarning() {
    QFETCH(int, status);
    QFETCH(QString, message);
    const User user = app().signIn(QStringLiteral("09120000103"));
    app().storeSession(user);
    // Made before the splash starts, so that an early warning is recorded even if it has gone
    // again by the time of the check.
    ToastLog toasts(&app().window());
    // Limited to one PATCH on the user path, which is the request that refreshes the session.
    QVERIFY(app().service().injectFault(
        {{"path", kUserInfo}, {"method", "PATCH"}, {"status", status}, {"count", 1}}));
    startSplash();
    // The whole list is compared, so a second warning would fail as well as a wrong one.
    QTRY_COMPARE_WITH_TIMEOUT(toasts.warnings(), QStringList{message}, 5000);
    // Nothing opens later, and the session is as it was.
    QTest::qWait(700);
    QVERIFY(qobject_cast<SplashScreen*>(app().navigator().top()) != nullptr);
    QCOMPARE(app().navigator().depth(), 1);
    QCOMPARE(sl<UserDatabase>().getUser().token, user.token);
    QCOMPARE(sl<LoggedInUserCubit>().state().user->token, user.token);
}

// A 503 is treated like a cut connection: the start goes on with the stored user, where a 500 or a
// 403 stops it with a warning.
void SplashSessionTest::unreachableServiceStartsOffline_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::newRow("service unavailable")
        << QJsonObject{{"path", kUserInfo}, {"method", "PATCH"}, {"status", 503}, {"count", 1}};
    QTest::newRow("connection cut")
        << QJsonObject{{"path", kUserInfo}, {"method", "PATCH"}, {"drop", true}, {"count", 1}};
}

void SplashSessionTest::unreachableServiceStartsOffline() {
    QFETCH(QJsonObject, fault);
    const User user = app().signIn(QStringLiteral("09120000104"));
    app().storeSession(user);
    ToastLog toasts(&app().window());
    QVERIFY(app().service().injectFault(fault));
    QElapsedTimer clock;
    clock.start();
    startSplash();
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);
    // An offline start takes at least a second, twice the least time checked for a start without a
    // session.
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(toasts.texts().isEmpty());
    QCOMPARE(sl<LoggedInUserCubit>().state().user->token, user.token);
    QCOMPARE(sl<UserDatabase>().getUser().token, user.token);
}

void SplashSessionTest::refusedTokenAtStartOpensSignIn() {
    const User user = app().signIn(QStringLiteral("09120000105"));
    app().storeSession(user);
    // The tokens expire after the session was stored, so the splash starts with a stored token
    // that the service then refuses.
    app().service().dev("POST", QStringLiteral("/dev/tokens/expire"));
    startSplash();
    QVERIFY(app().waitForTop<LoginPage>(6000) != nullptr);
    QCOMPARE(app().navigator().depth(), 1);
    // The refusal also empties the user box, so the old token is not there for the next start.
    QVERIFY(sl<UserDatabase>().isEmpty());
}

void SplashSessionTest::configurationIsRegisteredAtEveryStart() {
    AppConfig config;
    // The two starts use different sizes, 21 and then 14, so a configuration still registered from
    // the first start would be noticed in the second.
    config.fontSize = 21;
    sl<AppConfigDatabase>().add(config);
    startSplash();
    QVERIFY(app().waitForTop<LoginPage>() != nullptr);
    QCOMPARE(sl<AppConfig>().fontSize, 21);

    config.fontSize = 14;
    sl<AppConfigDatabase>().add(config);
    // Clears the sign-in page away, so the second splash starts as the only page wanted on the
    // stack.
    app().navigator().pushAndRemoveAll(new SplashScreen);
    QTRY_COMPARE(sl<AppConfig>().fontSize, 14);
}

void SplashSessionTest::signOutLeavesNoTokenOnTheNextSignIn() {
    const User first = app().signIn(QStringLiteral("09120000106"));
    app().storeSession(first);
    app().navigator().push(new MenuPage);
    QVERIFY(app().waitForTop<MenuPage>() != nullptr);

    // Sign-out as the drawer does it.
    sl<UserDatabase>().clear();
    // The user is held in two places, the box and the logged-in state, and each has to be cleared
    // by its own call before the splash opens.
    sl<LoggedInUserCubit>().updateUser(std::nullopt);
    app().navigator().pushReplacement(new SplashScreen);
    auto* login = app().waitForTop<LoginPage>();
    QVERIFY(login != nullptr);

    const QString second = QStringLiteral("09120000107");
    SmsVerifyDialog* dialog = requestCode(login, second);
    QVERIFY(dialog != nullptr);
    // Makes sure that the header check below looks at the request for the code and not at some
    // other one.
    QCOMPARE(app().service().lastRequest().value("path").toString(),
             QStringLiteral("/api/auth/sendVerifyCode/"));
    QVERIFY(lastRequestHeader("Authorization").isNull());
    // The dialog works on the newly submitted number.
    QCOMPARE(dialog->numberText(), second);
    typeInto(dialog->codeField(), QStringLiteral("12345"));
    tap(dialog->confirmButton());
    QVERIFY(app().waitForTop<UpdateProfilePage>() != nullptr);
    // Both places must now hold the second number, with nothing left of the first user.
    QCOMPARE(sl<UserDatabase>().getUser().phoneNumber, second);
    QCOMPARE(sl<LoggedInUserCubit>().state().user->phoneNumber, second);
}

void SplashSessionTest::splashClosedDuringRefreshDoesNothing() {
    const User user = app().signIn(QStringLiteral("09120000108"));
    app().storeSession(user);
    // The answer comes after 800 ms, but the splash is removed after 200 ms, while the refresh is
    // still open. Waiting 1800 ms more gives a late answer over a second to show an effect.
    QVERIFY(app().service().injectFault(
        {{"path", kUserInfo}, {"method", "PATCH"}, {"delay_ms", 800}, {"count", 1}}));
    startSplash();
    QTest::qWait(200);
    // A plain page stands in the splash's place, so any later navigation would change the top or
    // the depth.
    auto* other = new Page;
    app().navigator().pushAndRemoveAll(other);
    QTest::qWait(1800);
    QCOMPARE(app().navigator().top(), other);
    QCOMPARE(app().navigator().depth(), 1);
}

void SplashSessionTest::menuIsMadeDuringTheWaitAndOpensWhenShown() {
    app().storeSession(app().signIn(QStringLiteral("09120000109")));
    // Taken after the sign-in, so that only requests made from the splash onwards count as new.
    const int asked = requestCount(kUnreadCount);
    QElapsedTimer clock;
    clock.start();
    startSplash();
    auto* splash = qobject_cast<SplashScreen*>(app().navigator().top());
    QVERIFY(splash);
    // During the wait: the page is made, hidden, its categories read, and nothing is asked of
    // the service for it yet.
    QVERIFY(spinUntil([&] { return splash->findChild<MenuPage*>() != nullptr; }));
    // The QPointer follows the page when it moves out of the splash, and turns null if it is
    // deleted on the way.
    QPointer<MenuPage> made = splash->findChild<MenuPage*>();
    QVERIFY(!made->isVisible());
    QCOMPARE(made->cubit().state().status, MenuStatus::loaded);
    QCOMPARE(app().navigator().top(), splash);
    QCOMPARE(requestCount(kUnreadCount), asked);
    // At the wait's end that very page shows, and only then asks for the unread count.
    QCOMPARE(app().waitForTop<MenuPage>(), made.data());
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(made->isVisible());
    QCOMPARE(made->geometry(), app().navigator().rect());
    // Polled because the request follows the showing. The count must reach exactly one more than
    // before.
    QVERIFY(spinUntil([&] { return requestCount(kUnreadCount) == asked + 1; }));
    QCOMPARE(app().navigator().depth(), 1);
}

void SplashSessionTest::menuMadeAheadIsDroppedWhenTheSessionLosesItsNames() {
    app().storeSession(app().signIn(QStringLiteral("09120000110")));
    startSplash();
    auto* splash = qobject_cast<SplashScreen*>(app().navigator().top());
    QVERIFY(splash);
    // The menu page has to exist before the user is taken away, or the test would not cover the
    // case of dropping it.
    QVERIFY(spinUntil([&] { return splash->findChild<MenuPage*>() != nullptr; }));
    QPointer<MenuPage> made = splash->findChild<MenuPage*>();
    // The decision is the one at the wait's end: with no user then, the profile form opens.
    sl<LoggedInUserCubit>().updateUser(std::nullopt);
    auto* profile = app().waitForTop<UpdateProfilePage>();
    QVERIFY(profile);
    QVERIFY(profile->isFromLogin());
    // Null means that the menu page was deleted and not merely left hidden.
    QVERIFY(!made);
    QCOMPARE(app().navigator().depth(), 1);
}

void SplashSessionTest::storeHeldElsewhereShowsWhyAndRetries() {
    app().storeSession(app().signIn(QStringLiteral("09121110077")));
    // Another program holds the user box, as a second copy on another account would.
    // The box lock of the store itself, taken through a second opening of its lock file: held
    // against every other opening, in this process too, as another program's would be.
    box_store::FileLock lock;
    // Taken before the splash starts, so its first attempt to open the user box already finds it
    // held.
    QCOMPARE(lock.acquire(app().home() + QStringLiteral("/user.lock")),
             box_store::FileLock::Result::Acquired);
    startSplash();
    auto* splash = qobject_cast<SplashScreen*>(app().navigator().top());
    QVERIFY(splash);
    QTRY_VERIFY_WITH_TIMEOUT(splash->showsStoreFailure(), 15000);
    // Persian, saying what to do; no English detail.
    QVERIFY(splash->storeFailureText().contains(QStringLiteral("برنامه را ببندید")));
    QVERIFY(!splash->storeFailureText().contains(QStringLiteral("box")));
    QVERIFY(splash->retryButton()->isVisible());
    // The failure is shown on the splash itself: no page has opened over it or replaced it.
    QVERIFY(app().waitForTop<SplashScreen>() == splash);
    app().screenshot(QStringLiteral("splash_store_held"));

    // Still held: trying again says so again.
    QTest::mouseClick(splash->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(splash->showsStoreFailure(), 15000);

    lock.release(false);
    // A widget gets real keyboard focus only in an active window, so the window is activated
    // before the button is focused.
    app().window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app().window()));
    splash->retryButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(splash->retryButton(), Qt::Key_Return);
    // Let go: Enter on the focused button tries again and goes on.
    QVERIFY(app().waitForTop<MenuPage>(10000) != nullptr);
}
