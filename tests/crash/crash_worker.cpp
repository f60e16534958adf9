// crash_worker HOME CIPHER_KEY SEED FIRST_NUMBER [MAX_OPERATIONS]
//
// Does the store work of downloads and word edits over HOME with the program's record stores,
// until it is killed or has made MAX_OPERATIONS operations. On standard output: "ready" once
// the boxes are read, then for each operation its line before the first store call and
// "ack <number>" after the last one returned. Each line is one write, so a kill never tears one.
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "core/store_error.h"
#include "crash/crash_operation.h"
#include "crash/store_facts.h"
#include "database/box_store_instance.h"

namespace {

void say(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (::write(STDOUT_FILENO, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        bytes.size()) {
        std::_Exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: crash_worker HOME KEY SEED FIRST [MAX]\n");
        return 64;
    }
    const std::uint64_t seed = args[3].toULongLong();
    const qint64 first = args[4].toLongLong();
    const qint64 max = args.size() > 5 ? args[5].toLongLong() : 1'000'000;
    try {
        Boxes::setUp(args[1], args[2]);
        StoreFacts view = readStoreFacts();
        say(QStringLiteral("ready"));
        for (qint64 number = first; number < first + max; ++number) {
            const CrashOperation op = CrashOperation::choose(seed, number, view);
            say(op.line());
            const StoreFacts beforeOp = view;
            for (int step = 0; step < op.stepCount(); ++step) {
                op.runStep(step, beforeOp);
                op.applyStep(step, beforeOp, view);
            }
            say(QStringLiteral("ack %1").arg(number));
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "crash_worker: %s\n", qPrintable(e.message()));
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash_worker: %s\n", e.what());
        return 2;
    }
    return 0;
}
