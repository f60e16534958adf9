// Random user actions against the program and a faulty development service.
//
//   soak_kolora [--minutes M] [--seed S]
//
// Prints the seed first; the same seed replays the same choices. Exit code 0
// when no check failed.

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include "soak_run.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SoakRun::Options options;
    options.seed = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = false;
        if (arg == QLatin1String("--minutes")) {
            options.minutes = value.toDouble(&ok);
        } else if (arg == QLatin1String("--seed")) {
            options.seed = value.toULongLong(&ok);
        }
        if (!ok || options.minutes <= 0) {
            QTextStream(stderr) << "usage: soak_kolora [--minutes M] [--seed S]\n";
            return 64;
        }
        ++i;
    }
    SoakRun run(options);
    return run.run() ? 0 : 1;
}
