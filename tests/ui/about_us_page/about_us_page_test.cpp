/*
 * Drives the about-us screen against the development service and compares what it shows with the
 * settings kept in the local store. Each test function signs in with a phone number of its own,
 * injects a fault on the settings path where it needs one, and calls openAboutUs, which returns
 * once the page has left its loading state. Every fault has a count of one, so it is spent on one
 * request and the following one gets the normal answer. Tests of the kept copy therefore open the
 * page once without a fault first.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "about_us_page_test.h"
#include "api_service/api_config/network_exceptions.h"
#include "app/main_window.h"
#include "core/service_locator.h"
#include "database/settings_database.h"
#include "page/about_us_page/about_us_cubit.h"
#include "page/about_us_page/about_us_page.h"
#include "shell/navigator.h"
#include "shell/page.h"
#include "utils/r.h"
#include "widget/network_image_view.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

const QString kSettings = QStringLiteral("/api/settings");

// A failure counts as answered too; only the loading state does not.
bool answered(AboutUsPage* page) {
    return page->cubit().state().status != AboutUsStatus::loading;
}

QString storedText() {
    SettingsDatabase& store = sl<SettingsDatabase>();
    return store.isEmpty() ? QStringLiteral("<none>")
                           : store.getSettings().aboutUs.value_or(QStringLiteral("<null>"));
}

// Replaces the body of one settings answer with this array; it stays a successful answer, unlike
// the faults with a status or a drop.
bool answerSettingsWith(UiHarness& app, const QJsonArray& answer) {
    return app.service().injectFault(
        {{"path", kSettings},
         {"count", 1},
         {"body", QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))}});
}

}  // namespace

AboutUsPage* AboutUsPageTest::openAboutUs() {
    // Pages left from an earlier call are closed, so a second call in the same test gets a new
    // AboutUsPage.
    while (app.navigator().depth() > 1) {
        app.navigator().pop();
    }
    // An empty navigator first gets a plain page, so the about-us page is not the bottom one and
    // can be popped.
    if (app.navigator().depth() == 0) {
        app.navigator().push(new Page);
    }
    app.navigator().push(new AboutUsPage);
    AboutUsPage* page = app.waitForTop<AboutUsPage>();
    // Null means that the page did not come on top or did not answer in time, so callers check the
    // pointer before using it.
    if (page && !spinUntil([&] { return answered(page); })) {
        return nullptr;
    }
    return page;
}

// The first visit fills the store; the second loses its connection and has to show the same text
// from there.
void AboutUsPageTest::aboutUsOnlineThenOfflineShowsTheSameText() {
    app.storeSession(app.signIn(QStringLiteral("09120000041")));
    AboutUsPage* online = openAboutUs();
    QVERIFY(online);
    QVERIFY(!online->isLoading());
    const QString text = online->text()->text();
    QVERIFY(text.startsWith(QStringLiteral("کلورا فرهنگ لغت پزشکی فارسی است")));
    QCOMPARE(storedText(), text);
    // The picture may arrive after the text, so it has a wait of its own.
    QVERIFY(spinUntil([&] { return online->picture()->hasPicture(); }));
    app.screenshot(QStringLiteral("about_us_online"));

    // Injected only now, as the online visit above would have used the fault up.
    QVERIFY(app.service().injectFault({{"path", kSettings}, {"drop", true}, {"count", 1}}));
    AboutUsPage* offline = openAboutUs();
    QVERIFY(offline);
    QVERIFY(!offline->isLoading());
    QCOMPARE(offline->text()->text(), text);
    QCOMPARE(currentToast(), nullptr);  // offline is not reported
}

// An answer without records is a success, not a failure: the page shows no text, yet the stored
// copy must survive.
void AboutUsPageTest::aboutUsEmptyAnswerKeepsTheStoredCopy() {
    app.storeSession(app.signIn(QStringLiteral("09120000042")));
    QVERIFY(openAboutUs());
    const QString kept = storedText();
    // Makes sure there is a real copy; otherwise the later comparisons would also hold for an
    // empty store.
    QVERIFY(!kept.isEmpty() && kept != QStringLiteral("<none>"));

    QVERIFY(answerSettingsWith(app, QJsonArray{}));
    AboutUsPage* empty = openAboutUs();
    QVERIFY(empty);
    QVERIFY(!empty->isLoading());
    // The kept copy does not stand in here, because the service did answer.
    QCOMPARE(empty->text()->text(), QString());
    QCOMPARE(storedText(), kept);

    // Offline afterwards: the copy kept from before stands in.
    QVERIFY(app.service().injectFault({{"path", kSettings}, {"status", 503}, {"count", 1}}));
    AboutUsPage* offline = openAboutUs();
    QVERIFY(offline);
    QCOMPARE(offline->text()->text(), kept);
}

// `fault` holds only what differs between the rows; the test adds the path and the count. `warned`
// tells whether a toast is expected besides the message on the page: a 503 is treated like a lost
// connection and gets none, a 500 gets one.
void AboutUsPageTest::aboutUsFailures_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("warned");
    const R::FailureStrings& failure = R::strings().failure;
    // Nothing was kept before: the page says what failed and offers to try again; a lack of
    // connection is said there only, the service's own failures also as a notice.
    QTest::newRow("connection dropped")
        << QJsonObject{{"drop", true}} << failure.checkInternetConnection << false;
    QTest::newRow("service unavailable")
        << QJsonObject{{"status", 503}} << failure.serverUnavailable << false;
    QTest::newRow("server error") << QJsonObject{{"status", 500}} << failure.serverSideProblem
                                  << true;
    QTest::newRow("wrong shape") << QJsonObject{{"wrong_shape", true}}
                                 << NetworkExceptions::getErrorMessage(
                                        NetworkExceptions::unableToProcess())
                                 << true;
}

void AboutUsPageTest::aboutUsFailures() {
    QFETCH(QJsonObject, fault);
    QFETCH(QString, message);
    QFETCH(bool, warned);
    app.storeSession(app.signIn(QStringLiteral("09120000043")));
    // Completes the row's fault: {"status": 503} also gets the settings path and a count of 1.
    fault.insert(QStringLiteral("path"), kSettings);
    fault.insert(QStringLiteral("count"), 1);
    QVERIFY(app.service().injectFault(fault));
    AboutUsPage* page = openAboutUs();
    QVERIFY(page);
    QVERIFY(spinUntil([page] { return page->showsFailure(); }));
    QCOMPARE(page->failureText()->text(), message);
    if (warned) {
        QVERIFY(spinUntil([] { return currentToast() != nullptr; }));
        QCOMPARE(currentToast()->background(), QColor::fromRgba(ToastWidget::kWarning));
    } else {
        QCOMPARE(currentToast(), nullptr);
    }
    QVERIFY(!page->isLoading());
    // A failed request must leave the store without a record, not with one that has no text.
    QCOMPARE(storedText(), QStringLiteral("<none>"));
    app.screenshot(QStringLiteral("about_us_failed_%1").arg(QTest::currentDataTag()));

    // The fault is spent: trying again shows the text and keeps it.
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    // isLoading alone could still be false before the retry has begun, so the text is awaited as
    // well.
    QVERIFY(spinUntil([page] { return !page->isLoading() && !page->text()->text().isEmpty(); }));
    QVERIFY(!page->showsFailure());
    QVERIFY(storedText() != QStringLiteral("<none>"));
}

// With a copy in the store a server error is told by a toast only; the page shows the copy and not
// its failure view.
void AboutUsPageTest::aboutUsFailureShowsTheKeptCopy() {
    app.storeSession(app.signIn(QStringLiteral("09120000045")));
    AboutUsPage* first = openAboutUs();
    QVERIFY(first);
    // The text must be there before it is taken as the expected value, or two empty strings would
    // match at the end.
    QVERIFY(spinUntil([first] { return !first->text()->text().isEmpty(); }));
    const QString kept = first->text()->text();
    app.navigator().pop();
    QVERIFY(
        app.service().injectFault(QJsonObject{{"path", kSettings}, {"status", 500}, {"count", 1}}));
    AboutUsPage* page = openAboutUs();
    QVERIFY(page);
    QVERIFY(spinUntil([] { return currentToast() != nullptr; }));
    QVERIFY(spinUntil([page] { return !page->isLoading(); }));
    QVERIFY(!page->showsFailure());
    QCOMPARE(page->text()->text(), kept);
}

void AboutUsPageTest::aboutUsWithoutTextShowsNothing() {
    app.storeSession(app.signIn(QStringLiteral("09120000044")));
    // QJsonValue() is JSON null: the first record has the key but no value. The second has a text,
    // which would show up if the wrong record were read.
    QVERIFY(answerSettingsWith(app, QJsonArray{QJsonObject{{"id", 1}, {"about_us", QJsonValue()}},
                                               QJsonObject{{"id", 2}, {"about_us", "دوم"}}}));
    AboutUsPage* page = openAboutUs();
    QVERIFY(page);
    // The first record counts; its missing text is shown as nothing, not "null".
    QCOMPARE(page->text()->text(), QString());
    QVERIFY(!page->picture()->hasPicture());
    QCOMPARE(storedText(), QStringLiteral("<null>"));
}
