#include <QApplication>
#include <QTest>

#include "account_support.h"
#include "login_test.h"
#include "profile_test.h"
#include "splash_session_test.h"

namespace {

// Runs `test` with the options of the command line and those of the named test
// functions that are its own; a class none of whose functions is named is
// skipped when some are.
int run(QObject& test, const QStringList& args) {
    QStringList own{args.value(0)};
    bool named = false;
    bool mine = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith('-')) {
            own << arg;
            if ((arg == "-o" || arg == "-maxwarnings" || arg == "-eventdelay" ||
                 arg == "-keydelay" || arg == "-mousedelay" || arg == "-platform") &&
                i + 1 < args.size()) {
                own << args.at(++i);
            }
            continue;
        }
        named = true;
        const QString function = arg.section(':', 0, 0);
        if (test.metaObject()->indexOfMethod(QString(function + "()").toLatin1()) >= 0) {
            own << arg;
            mine = true;
        }
    }
    if (named && !mine) {
        return 0;
    }
    return QTest::qExec(&test, own);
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
    const QStringList args = app.arguments();
    int failed = 0;
    {
        SplashSessionTest splash;
        failed += run(splash, args);
    }
    {
        LoginTest login;
        failed += run(login, args);
    }
    {
        ProfileTest profile;
        failed += run(profile, args);
    }
    harness.endCase();
    return failed == 0 ? 0 : 1;
}
