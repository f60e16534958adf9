// The X11 look-up tests start an X server of their own before the application connects to
// it, and are skipped (exit code 77) where the X tools are not installed.
#include <QApplication>
#include <cstdio>

#include "support/xvfb_server.h"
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
    X11LookupTest test(x);
    return QTest::qExec(&test, argc, argv);
}
