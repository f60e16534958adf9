/*
 * Opens the about-us page against a test service and compares what the page shows with what the
 * settings store holds afterwards. Each test signs in, may arm a one-time fault or a prepared
 * answer on the settings path, and then calls openAboutUs, which comes back once the page's cubit
 * has left its loading state. The store is read through storedText, so the text kept by one
 * opening can be compared with the text shown by the next. A fault counts for one request, so it
 * is armed after any earlier opening and before the one it is meant for.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

#include "app/main_window.h"
#include "app/navigator.h"
#include "app/page.h"
#include "core/service_locator.h"
#include "database/settings_database.h"
#include "page/about_us_page/about_us_cubit.h"
#include "page/about_us_page/about_us_page.h"
#include "settings_test.h"
#include "widget/network_image_view.h"
#include "widget/toasts/toast_widget.h"
#include "widget/toasts/toasts.h"

namespace {

const QString kSettings = QStringLiteral("/api/settings");

// A status other than loading counts, whether success or failure, so the wait also ends when the
// request fails.
bool answered(AboutUsPage* page) {
    return page->cubit().state().status != AboutUsStatus::loading;
}

// The two markers tell an empty store from a stored record whose text is null.
QString storedText() {
    SettingsDatabase& store = sl<SettingsDatabase>();
    return store.isEmpty() ? QStringLiteral("<none>")
                           : store.getSettings().aboutUs.value_or(QStringLiteral("<null>"));
}

bool answerSettingsWith(UiHarness& app, const QJsonArray& answer) {
    return app.service().injectFault(
        {{"path", kSettings},
         {"count", 1},
         {"body", QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))}});
}

}  // namespace

// Gives null when the page does not reach the top or is still loading at the end of the wait, so
// callers check the pointer first. A page from an earlier call is popped here, so a test copies
// its text before calling again.
AboutUsPage* SettingsTest::openAboutUs() {
    // Stops at one page: pop leaves the last page in place, so a loop down to zero would not end.
    while (app.navigator().depth() > 1) {
        app.navigator().pop();
    }
    // With a plain page at the bottom, the loop above can pop the about-us page on the next call.
    if (app.navigator().depth() == 0) {
        app.navigator().push(new Page);
    }
    app.navigator().push(new AboutUsPage);
    AboutUsPage* page = app.waitForTop<AboutUsPage>();
    if (page && !spinUntil([&] { return answered(page); })) {
        return nullptr;
    }
    return page;
}

void SettingsTest::aboutUsOnlineThenOfflineShowsTheSameText() {
    app.storeSession(app.signIn(QStringLiteral("09120000041")));
    AboutUsPage* online = openAboutUs();
    QVERIFY(online);
    QVERIFY(!online->isLoading());
    const QString text = online->text()->text();
    QVERIFY(text.startsWith(QStringLiteral("کلورا فرهنگ لغت پزشکی فارسی است")));
    QCOMPARE(storedText(), text);
    QVERIFY(spinUntil([&] { return online->picture()->hasPicture(); }));
    app.screenshot(QStringLiteral("about_us_online"));

    // The second opening gets no answer, so its text can only come from the store.
    QVERIFY(app.service().injectFault({{"path", kSettings}, {"drop", true}, {"count", 1}}));
    AboutUsPage* offline = openAboutUs();
    QVERIFY(offline);
    QVERIFY(!offline->isLoading());
    QCOMPARE(offline->text()->text(), text);
    QCOMPARE(currentToast(), nullptr);  // offline is not reported
}

void SettingsTest::aboutUsEmptyAnswerKeepsTheStoredCopy() {
    app.storeSession(app.signIn(QStringLiteral("09120000042")));
    QVERIFY(openAboutUs());
    const QString kept = storedText();
    // Without this check an empty store would pass the later comparison, marker against marker.
    QVERIFY(!kept.isEmpty() && kept != QStringLiteral("<none>"));

    QVERIFY(answerSettingsWith(app, QJsonArray{}));
    AboutUsPage* empty = openAboutUs();
    QVERIFY(empty);
    QVERIFY(!empty->isLoading());
    QCOMPARE(empty->text()->text(), QString());
    QCOMPARE(storedText(), kept);

    // Offline afterwards: the copy kept from before stands in.
    QVERIFY(app.service().injectFault({{"path", kSettings}, {"status", 503}, {"count", 1}}));
    AboutUsPage* offline = openAboutUs();
    QVERIFY(offline);
    QCOMPARE(offline->text()->text(), kept);
}

// A dropped connection and a 503 count as being offline: no toast, and loading ends. A 500, a 400
// and a body of the wrong shape are reported, and the spinner stays.
void SettingsTest::aboutUsFailures_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("spinnerStays");
    // Nothing was kept before: a lack of connection shows the empty page.
    QTest::newRow("connection dropped") << QJsonObject{{"drop", true}} << false << false;
    QTest::newRow("service unavailable") << QJsonObject{{"status", 503}} << false << false;
    QTest::newRow("server error") << QJsonObject{{"status", 500}} << true << true;
    QTest::newRow("refused") << QJsonObject{{"status", 400}} << true << true;
    QTest::newRow("wrong shape") << QJsonObject{{"wrong_shape", true}} << true << true;
}

void SettingsTest::aboutUsFailures() {
    QFETCH(QJsonObject, fault);
    QFETCH(bool, warned);
    QFETCH(bool, spinnerStays);
    app.storeSession(app.signIn(QStringLiteral("09120000043")));
    fault.insert(QStringLiteral("path"), kSettings);
    fault.insert(QStringLiteral("count"), 1);
    QVERIFY(app.service().injectFault(fault));
    AboutUsPage* page = openAboutUs();
    QVERIFY(page);
    if (warned) {
        // The toast may come after the status has changed, so it is waited for.
        QVERIFY(spinUntil([] { return currentToast() != nullptr; }));
        QCOMPARE(currentToast()->background(), QColor::fromRgba(ToastWidget::kWarning));
        QCOMPARE(page->cubit().state().status, AboutUsStatus::showWarningMessage);
    } else {
        QCOMPARE(currentToast(), nullptr);
    }
    QCOMPARE(page->isLoading(), spinnerStays);
    if (!spinnerStays) {
        QCOMPARE(page->text()->text(), QString());
    }
    QCOMPARE(storedText(), QStringLiteral("<none>"));
}

void SettingsTest::aboutUsWithoutTextShowsNothing() {
    app.storeSession(app.signIn(QStringLiteral("09120000044")));
    QVERIFY(answerSettingsWith(app, QJsonArray{QJsonObject{{"id", 1}, {"about_us", QJsonValue()}},
                                               QJsonObject{{"id", 2}, {"about_us", "دوم"}}}));
    AboutUsPage* page = openAboutUs();
    QVERIFY(page);
    // The first record counts; its missing text is shown as nothing, not "null".
    QCOMPARE(page->text()->text(), QString());
    QVERIFY(!page->picture()->hasPicture());
    // The record is stored with its null text, so the store is not empty here.
    QCOMPARE(storedText(), QStringLiteral("<null>"));
}
