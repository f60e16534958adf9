/*
 * Runs the look-up checks against a program in its own process, steered by JSON commands sent
 * through app_. start() has to come first: it brings up the service, gives the program that
 * service's address and a temporary folder, and signs in through the screens. The tests then share
 * that signed-in program, since beginCase() only hides its window again. start() reports a failure
 * as false with the reason in error_, while saveLookupKeys() fails the running test.
 */
#include "x11/driven_subject.h"

#include <QTest>

#include "e2e/driven_steps.h"

DrivenSubject::DrivenSubject(QString program) : program_(std::move(program)) {}

DrivenSubject::~DrivenSubject() {
    stop();
}

bool DrivenSubject::start(const XvfbServer&) {
    if (!service_.start()) {
        error_ = service_.errorString();
        return false;
    }
    folder_ = std::make_unique<QTemporaryDir>();
    std::optional<KoloraProcess::Setup> setup = KoloraProcess::Setup::inFolder(
        folder_->path(), service_.baseUrl().toString(), service_.caFile());
    if (!folder_->isValid() || !setup) {
        error_ = QStringLiteral("no folder for the program's store");
        return false;
    }
    setup->platform.clear();  // the X server's own (or Wine's)
    qputenv("KOLORA_E2E_PROGRAM", program_.toLocal8Bit());
    if (!app_.start(*setup)) {
        error_ = app_.errorString();
        return false;
    }
    if (!signInAndDownload()) {
        error_ = QStringLiteral(
                     "signing in and downloading through the screens failed; the "
                     "program's last output: ") +
                 app_.output().right(2000);
        return false;
    }
    return true;
}

void DrivenSubject::stop() {
    // Both the test's cleanup and the destructor come here, so the program may have ended already.
    // It quits before the service it was started against stops.
    if (app_.isRunning()) {
        app_.quit();
    }
    service_.stop();
}

bool DrivenSubject::signInAndDownload() {
    if (!app_.waitForTop("LoginPage", 60000)) {
        return false;
    }
    DrivenSteps::signInOnLoginPage(app_, service_, QStringLiteral("09127770035"));
    DrivenSteps::completeProfile(app_, QStringLiteral("سارا"), QStringLiteral("احمدی"));
    // Failed checks inside the steps are picked up from QTest's record of the running test.
    if (QTest::currentTestFailed()) {
        return false;
    }
    app_.skipTourIfShown();
    DrivenSteps::downloadEveryCategory(app_);
    if (QTest::currentTestFailed()) {
        return false;
    }
    app_.send({{"cmd", "key"}, {"class", "CategoriesPage"}, {"key", "Esc"}});
    return app_.waitForTop("MenuPage");
}

bool DrivenSubject::beginCase() {
    return app_.send({{"cmd", "window"}, {"show", false}}).value("ok").toBool();
}

QJsonObject DrivenSubject::state() {
    return app_.send({{"cmd", "lookup"}});
}

void DrivenSubject::waitUntilDrawn() {
    // A fixed pause: the program is not asked whether it has drawn.
    QTest::qWait(500);
}

QString DrivenSubject::saveLookupKeys(const QString& keys) {
    QString message;
    // QVERIFY and QCOMPARE leave their function with a bare return, which a function returning
    // QString cannot contain. Inside the lambda a failed check skips the remaining steps, and
    // message goes back as it stands.
    [&] {
        QVERIFY(app_.send({{"cmd", "window"}, {"show", true}}).value("ok").toBool());
        QVERIFY(app_.waitForTop("MenuPage"));
        QVERIFY(app_.click({{"accessible", QStringLiteral("منو")}}));
        QVERIFY(app_.waitForText(QStringLiteral("تنظیمات")));
        QVERIFY(app_.click({{"name", "drawerEntry7"}}));
        QVERIFY2(app_.waitForTop("ConfigPage"), qPrintable(app_.topPage()));
        QVERIFY(app_.send({{"cmd", "key"}, {"name", "lookupShortcut"}, {"key", keys}})
                    .value("ok")
                    .toBool());
        QVERIFY(app_.click({{"name", "saveButton"}}));
        app_.sendUntil({{"cmd", "read"}, {"name", "lookupMessage"}}, [&](const QJsonObject& a) {
            message = a.value("text").toString();
            return !message.isEmpty();
        });
        QCOMPARE(app_.topPage(), QStringLiteral("ConfigPage"));  // left open for other keys
        app_.screenshot("x11_shortcut_taken");
    }();
    return message;
}
