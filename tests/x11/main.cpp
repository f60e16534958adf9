// The X11 look-up tests start an X server of their own before the application connects to
// it, and are skipped (exit code 77) where the X tools are not installed.
//
//   KOLORA_X11_PROGRAM       drive this program (the Linux kolora, or a script that starts the
//                            Windows kolora.exe under Wine) instead of the look-up machinery
//                            in this process; KOLORA_E2E_TRANSPORT as for the end-to-end test
//   KOLORA_X11_OTHER_CLIENT  the other program that holds the focus (default: this build's)
#include <QApplication>
#include <cstdio>
#include <memory>

#include "support/xvfb_server.h"
#include "x11/driven_subject.h"
#include "x11/in_process_subject.h"
#include "x11/x11_lookup_test.h"

int main(int argc, char** argv) {
    const QStringList missing = XvfbServer::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "SKIPPED: the X11 look-up tests need %s (scripts/setup-deps)\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 77;
    }
    XvfbServer x;
    if (!x.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(x.errorString()));
        return 1;
    }
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    const QString program = qEnvironmentVariable("KOLORA_X11_PROGRAM");
    std::unique_ptr<LookupSubject> subject;
    if (program.isEmpty()) {
        subject = std::make_unique<InProcessSubject>();
    } else {
        subject = std::make_unique<DrivenSubject>(program);
    }
    X11LookupTest test(x, *subject);
    return QTest::qExec(&test, argc, argv);
}
