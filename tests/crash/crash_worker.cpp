// crash_worker HOME CIPHER_KEY SEED FIRST_NUMBER [DIE_AT]
//
// Does the store work of downloads and word edits over HOME with the program's record stores
// until it is killed. On standard output: "ready" once the boxes are read, then for each
// operation its line before the first store call and "ack <number>" after the last one
// returned. Each line is one write, so a kill never tears one.
//
// DIE_AT names a point of the engine's file work where the worker kills itself the first time
// it gets there: "replace.sync" (a download's new contents written, not yet in place),
// "compaction.replaced", "download.words_replaced" (between a download's word box and its
// category), ...; with ":cut" the new contents file is first cut to half its
// length, as a kill in the middle of writing it leaves it.

#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "core/store_error.h"
#include "crash/crash_operation.h"
#include "crash/store_facts.h"
#include "database/box_store/box_store.h"
#include "database/box_store/fault_points.h"
#include "database/box_store_instance.h"
#include "database/category_download_commit.h"
#include "worker_os.h"

namespace {

void say(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (!writeWholeToStandardOutput(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        std::_Exit(3);
    }
}

void dieAt(const QString& where) {
    const std::optional<box_store::FaultPoint> point =
        box_store::fault_points::fromName(where.section(QLatin1Char(':'), 0, 0).toStdString());
    if (!point) {
        std::fprintf(stderr, "crash_worker: no fault point %s\n", qPrintable(where));
        std::exit(64);
    }
    const bool cut = where.endsWith(QLatin1String(":cut"));
    box_store::fault_points::setHook([point, cut](box_store::FaultPoint at, const QString& box) {
        if (at != *point) {
            return 0;
        }
        if (cut) {
            QFile unfinished(Boxes::store().home() + QLatin1Char('/') + box +
                             QLatin1String(".bxfc"));
            if (unfinished.exists()) {
                unfinished.resize(unfinished.size() / 2);
            }
        }
        dieNow();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: crash_worker HOME KEY SEED FIRST [DIE_AT]\n");
        return 64;
    }
    const std::uint64_t seed = args[3].toULongLong();
    const qint64 first = args[4].toLongLong();
    try {
        Boxes::setUp(args[1], args[2]);
        if (args.size() > 5) {
            dieAt(args[5]);
        }
        // As the program starts: a download cut short is finished or undone first.
        CategoryDownloadCommit::recoverInterrupted();
        StoreFacts view = readStoreFacts();
        say(QStringLiteral("ready"));
        for (qint64 number = first;; ++number) {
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
}
