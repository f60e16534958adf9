#include "hostile_test.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include "core/service_locator.h"
#include "database/user_database.h"
#include "jobs/job_tracker.h"
#include "jobs/suggestion_send_job.h"
#include "local_data.h"
#include "page/login/ui/login_page.h"
#include "screen_drivers.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "support/ui_actions.h"
#include "utils/r.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

// Long enough for a screen to open, be left and fade out before the answer, on a loaded
// machine too: under Wine, with the other test programs running beside it, that took more
// than a second.
constexpr int kLeaveDelayMs = 3000;

const QString kUnableToProcess = QStringLiteral("خطا در پردازش اطلاعات");

const R::FailureStrings& failure() {
    return R::strings().failure;
}

bool toastIsWarning() {
    ToastWidget* toast = currentToast();
    return toast && toast->background() == QColor::fromRgba(ToastWidget::kWarning);
}

struct FaultKind {
    const char* name;
    QJsonObject effects;
    // The service could not be reached: screens with local data say nothing.
    bool unreachable;
    QString message;
};

QList<FaultKind> faultKinds() {
    return {
        {"dropped", {{"drop", true}}, true, failure().checkInternetConnection},
        {"wrong shape", {{"wrong_shape", true}}, false, kUnableToProcess},
        {"500", {{"status", 500}}, false, failure().serverSideProblem},
        {"503", {{"status", 503}}, true, failure().serverUnavailable},
    };
}

// Opens the screen with `effects` armed on its call and makes the call;
// answers the screen.
QWidget* openAndCallWith(UiHarness& app, const ScreenDriver& screen, const LocalData& data,
                         const QJsonObject& effects) {
    if (screen.callsOnOpen) {
        if (!effects.isEmpty() && !app.service().injectFault(screen.fault(effects))) {
            return nullptr;
        }
        return screen.open(data);
    }
    QWidget* page = screen.open(data);
    if (!page || !spinUntil([&] { return screen.settled(page); })) {
        return nullptr;
    }
    if (!effects.isEmpty() && !app.service().injectFault(screen.fault(effects))) {
        return nullptr;
    }
    return screen.call(page, data);
}

}  // namespace

void HostileTest::initTestCase() {
    QVERIFY2(app_.startService(), qPrintable(app_.errorString()));
}

void HostileTest::init() {
    beginSignedInCase(app_);
}

void HostileTest::cleanup() {
    app_.service().dev("DELETE", QStringLiteral("/dev/faults"));
    // Downloads save their words on worker threads; they end before the store goes.
    spinUntil([] { return JobTracker::instance().running() == 0; }, 20000);
    app_.endCase();
}

void HostileTest::failingAnswerShowsItsMessage_data() {
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QJsonObject>("effects");
    QTest::addColumn<QString>("message");  // empty: the screen says nothing

    for (const QString& name :
         {QStringLiteral("sign-in code"), QStringLiteral("profile save"),
          QStringLiteral("download list"), QStringLiteral("category download"),
          QStringLiteral("word comments"), QStringLiteral("comment send"),
          QStringLiteral("suggestion list"), QStringLiteral("suggestion send"),
          QStringLiteral("inbox list"), QStringLiteral("inbox message"), QStringLiteral("articles"),
          QStringLiteral("about us")}) {
        for (const FaultKind& kind : faultKinds()) {
            // 503 differs from 500 only where local data stands in, and in its text.
            if (kind.name == QByteArrayLiteral("503") && !screen(name).fallsBackSilently &&
                name != QStringLiteral("download list")) {
                continue;
            }
            const bool silent = kind.unreachable && screen(name).fallsBackSilently;
            QString message = silent ? QString() : kind.message;
            // A send whose answer never came may have reached the service: the notice says
            // the suggestion stayed here and how to find out.
            if (name == QStringLiteral("suggestion send") &&
                kind.name == QByteArrayLiteral("dropped")) {
                message += QLatin1Char('\n') + SuggestionSendJob::kMayHaveArrived();
            }
            QTest::addRow("%s, %s", qPrintable(name), kind.name) << name << kind.effects << message;
        }
    }
    // A status the client has no name for is reported with its number.
    QTest::newRow("articles, 502") << QStringLiteral("articles") << QJsonObject{{"status", 502}}
                                   << QStringLiteral("Received invalid status code: 502");
}

void HostileTest::failingAnswerShowsItsMessage() {
    QFETCH(QString, screenName);
    QFETCH(QJsonObject, effects);
    QFETCH(QString, message);
    const ScreenDriver& screen = ::screen(screenName);
    const LocalData data = LocalData::seed(app_);

    QPointer<QWidget> page = openAndCallWith(app_, screen, data, effects);
    QVERIFY(page);
    if (message.isEmpty()) {
        QVERIFY(spinUntil([&] { return page && screen.settled(page); }));
        QTest::qWait(50);
        QCOMPARE(toastText(), QString());
    } else {
        spinUntil([&] { return toastText() == message; });
        QCOMPARE(toastText(), message);
        QVERIFY(toastIsWarning());
        app_.screenshot(QStringLiteral("hostile ") + QTest::currentDataTag());
    }
    // The screen is still the one shown and is done with its call.
    QVERIFY(page);
    QCOMPARE(app_.navigator().top(), page.data());
    QVERIFY(spinUntil([&] { return screen.settled(page); }));
    QCOMPARE(data.damage(), QString());

    // Once the service is well again the same step works.
    app_.service().dev("DELETE", QStringLiteral("/dev/faults"));
    page = screen.call(page, data);
    QVERIFY(spinUntil([&] { return screen.answered(page, data); }, 8000));
}

void HostileTest::refusedTokenMidSessionReturnsToSignIn_data() {
    QTest::addColumn<QString>("screenName");
    for (const char* name : {"profile save", "download list", "category download", "word comments",
                             "comment send", "suggestion list", "suggestion send", "inbox list",
                             "inbox message", "articles", "about us", "menu"}) {
        QTest::newRow(name) << QString::fromUtf8(name);
    }
}

void HostileTest::refusedTokenMidSessionReturnsToSignIn() {
    QFETCH(QString, screenName);
    const ScreenDriver& screen = ::screen(screenName);
    const LocalData data = LocalData::seed(app_);
    QPointer<QWidget> page = screen.open(data);
    QVERIFY(page);
    QVERIFY(spinUntil([&] { return screen.settled(page); }));

    app_.service().dev("POST", QStringLiteral("/dev/tokens/expire"));
    forgetSession();
    screen.call(page, data);

    // A new splash replaces every page and, with no stored user, signs in afresh.
    QVERIFY(app_.waitForTop<LoginPage>(8000) != nullptr);
    QCOMPARE(app_.navigator().depth(), 1);
    QVERIFY(sl<UserDatabase>().isEmpty());
    // The refused call never completes, so its screen reports nothing.
    QVERIFY2(!toastIsWarning(), qPrintable(toastText()));
    QCOMPARE(data.damage(), QString());
}

void HostileTest::slowAnswerShowsLoadingThenLands_data() {
    QTest::addColumn<QString>("screenName");
    for (const char* name : {"sign-in code", "profile save", "download list", "comment send",
                             "suggestion send", "inbox list", "articles", "about us"}) {
        QTest::newRow(name) << QString::fromUtf8(name);
    }
}

void HostileTest::slowAnswerShowsLoadingThenLands() {
    QFETCH(QString, screenName);
    const ScreenDriver& screen = ::screen(screenName);
    const LocalData data = LocalData::seed(app_);
    const int delayMs = 800;

    QElapsedTimer clock;
    clock.start();
    QPointer<QWidget> page =
        openAndCallWith(app_, screen, data, QJsonObject{{"delay_ms", delayMs}});
    QVERIFY(page);
    QVERIFY(screen.showsLoading(page));
    // There is no time limit: the slow answer is waited for and shown.
    QVERIFY(spinUntil([&] { return screen.answered(page, data); }, delayMs + 6000));
    QVERIFY(clock.elapsed() >= delayMs);
    QVERIFY(!toastIsWarning());
}

void HostileTest::leavingWhileTheAnswerIsPending_data() {
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QJsonObject>("effects");
    for (const char* name : {"suggestion list", "suggestion send", "inbox message", "about us"}) {
        // A send the service accepted after its screen went is left out: what
        // becomes of the kept suggestion then is not this test's business.
        if (QByteArray(name) != "suggestion send") {
            QTest::addRow("%s, slow", name)
                << QString::fromUtf8(name) << QJsonObject{{"delay_ms", kLeaveDelayMs}};
        }
        QTest::addRow("%s, slow then failing", name)
            << QString::fromUtf8(name) << QJsonObject{{"delay_ms", kLeaveDelayMs}, {"status", 500}};
    }
}

void HostileTest::leavingWhileTheAnswerIsPending() {
    QFETCH(QString, screenName);
    QFETCH(QJsonObject, effects);
    const ScreenDriver& screen = ::screen(screenName);
    const LocalData data = LocalData::seed(app_);
    QWidget* base = app_.navigator().top();

    QElapsedTimer clock;
    clock.start();
    QPointer<QWidget> page = openAndCallWith(app_, screen, data, effects);
    QVERIFY(page);
    app_.navigator().pop();
    QVERIFY(spinUntil([&] { return page.isNull(); }));
    QVERIFY2(clock.elapsed() < kLeaveDelayMs, "the screen went after its answer came");

    // The answer comes to a screen that is gone: nothing shows, nothing moves.
    QTest::qWait(kLeaveDelayMs + 300 - static_cast<int>(clock.elapsed()));
    QCOMPARE(app_.navigator().top(), base);
    QCOMPARE(app_.navigator().depth(), 1);
    QCOMPARE(toastText(), QString());
    QCOMPARE(data.damage(), QString());
}
