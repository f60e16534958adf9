#include <QApplication>
#include <QTest>

#include "account_support.h"
#include "login_test.h"
#include "profile_test.h"
#include "splash_session_test.h"

namespace {

// A class runs unless the command line names test functions of other classes only.
bool selected(QObject& test, int argc, char** argv) {
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-')) {
            if (arg == "-o" || arg == "-maxwarnings" || arg == "-eventdelay" ||
                arg == "-keydelay" || arg == "-mousedelay" || arg == "-platform") {
                ++i;
            }
            continue;
        }
        named = true;
        const qsizetype colon = arg.indexOf(':');
        const QByteArray function = colon < 0 ? arg : arg.left(colon);
        if (test.metaObject()->indexOfMethod(function + "()") >= 0) {
            return true;
        }
    }
    return !named;
}

}  // namespace

// The account screens share one development service; each test class runs in turn.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiHarness& harness = accountHarness();
    if (!harness.startService()) {
        qCritical("development service: %s", qPrintable(harness.errorString()));
        return 1;
    }
    int failed = 0;
    {
        SplashSessionTest splash;
        failed += selected(splash, argc, argv) ? QTest::qExec(&splash, argc, argv) : 0;
    }
    {
        LoginTest login;
        failed += selected(login, argc, argv) ? QTest::qExec(&login, argc, argv) : 0;
    }
    {
        ProfileTest profile;
        failed += selected(profile, argc, argv) ? QTest::qExec(&profile, argc, argv) : 0;
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
