/*
 * Runs three account test classes in one program over one shared service, which must be up before
 * the first class starts. A failing class does not stop the next; the exit code is 1 when any
 * failed.
 */
#include <QApplication>
#include <QTest>

#include "account_support.h"
#include "login_test.h"
#include "profile_test.h"
#include "splash_session_test.h"
#include "support/ui_actions.h"

// The account screens share one development service; each test class runs in turn.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = accountHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    const QStringList args = app.arguments();
    int failed = 0;
    {
        // The block destroys this test object before the next is built.
        SplashSessionTest splash;
        failed += runTestClass(splash, args);
    }
    {
        LoginTest login;
        failed += runTestClass(login, args);
    }
    {
        ProfileTest profile;
        failed += runTestClass(profile, args);
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
