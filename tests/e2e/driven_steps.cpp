/*
 * Takes the running program through sign-in, the profile form and the category download by sending
 * it commands and waiting for the page or text that should follow. The program and the service
 * belong to the caller, and nothing is kept between calls. A failed QVERIFY returns from the step
 * only, not from the test function that called it.
 */
#include "e2e/driven_steps.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "e2e/kolora_process.h"
#include "support/dev_service_process.h"

namespace DrivenSteps {

void signInOnLoginPage(KoloraProcess& app, DevServiceProcess& service, const QString& phone) {
    QVERIFY(app.click({{"class", "QCheckBox"}}));
    QVERIFY(app.type({{"class", "DigitsField"}, {"index", 0}}, phone));
    QVERIFY(app.click({{"text", QStringLiteral("ارسال کد فعالسازی")}}));
    QVERIFY(app.waitForText(QStringLiteral("تایید شماره موبایل")));

    // The service answers with an object keyed by phone number. A phone it has no code for gives
    // an empty string, which the next check catches before anything is typed.
    const QString code =
        service.dev("GET", QStringLiteral("/dev/codes")).object().value(phone).toString();
    QVERIFY(!code.isEmpty());
    app.screenshot("02_code");
    QVERIFY(app.type({{"class", "DigitsField"}, {"index", -1}}, code));
    QVERIFY(app.click({{"text", QStringLiteral("تایید")}}));
}

void completeProfile(KoloraProcess& app, const QString& firstName, const QString& lastName) {
    QVERIFY2(app.waitForTop("UpdateProfilePage"), qPrintable(app.topPage()));
    app.screenshot("03_profile");
    QVERIFY(app.type({{"class", "QTextEdit"}, {"index", 0}}, firstName));
    QVERIFY(app.type({{"class", "QTextEdit"}, {"index", 1}}, lastName));
    QVERIFY(app.click({{"text", QStringLiteral("ثبت")}}));
    QVERIFY2(app.waitForTop("MenuPage"), qPrintable(app.topPage()));
}

void downloadEveryCategory(KoloraProcess& app) {
    QVERIFY(app.click({{"name", "downloadButton"}}));
    QVERIFY(app.waitForTop("CategoriesPage"));
    app.skipTourIfShown(500);
    QVERIFY(app.waitForText(QStringLiteral("دانلود")));
    QVERIFY(app.click({{"text", QStringLiteral("دانلود همه مطالب")}}));
    // Every row ends as downloaded (a busy row shows no label).
    // The rows are laid out again when a download starts: count them once they show.
    int rows = 0;
    // Waiting for a count above zero matters: with rows still 0, the wait below would be met at
    // once by 0 downloaded labels.
    QVERIFY(app.sendUntil({{"cmd", "count"}, {"class", "DownloadStateButton"}},
                          [&rows](const QJsonObject& a) {
                              rows = a.value("count").toInt();
                              return rows > 0;
                          }));
    // With 3 rows, answers of 0 to 2 labels keep the wait going and 3 ends it, within 60 seconds.
    QVERIFY(app.sendUntil(
        {{"cmd", "count"},
         {"class", "DownloadStateButton"},
         {"text", QStringLiteral("دانلود شده")}},
        [rows](const QJsonObject& a) { return a.value("count").toInt() == rows; }, 60000));
    app.screenshot("05_downloaded");
}

}  // namespace DrivenSteps
