/*
 * Starts a process in a bounded number of tries, each waiting up to ten seconds, with 200 ms
 * between them.
 */
#include "support/process_start.h"

#include <QThread>
#include <cstdio>

bool startProcess(QProcess& process, const QString& program, const QStringList& args, int tries) {
    for (int attempt = 1;; ++attempt) {
        process.start(program, args);
        if (process.waitForStarted(10'000)) {
            return true;
        }
        std::printf("could not start %s: %s\n", qPrintable(program),
                    qPrintable(process.errorString()));
        // Checked after the try, so even tries = 0 makes one.
        if (attempt >= tries) {
            return false;
        }
        QThread::msleep(200);
    }
}
