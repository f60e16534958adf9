/*
 * Works out the store home and cipher key for a run. resolve loads the application's settings,
 * lets the command line options override them, and refuses to go on without a key.
 */
#include "tool_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/app_settings.h"
#include "exit_codes.h"
#include "tool_error.h"
#include "tool_options.h"

namespace {

// The key file's first line without its line break; a key may hold spaces.
QString firstLineOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ToolError(
            ExitCode::kFailure,
            QStringLiteral("cannot read the key file %1: %2").arg(path, file.errorString()));
    }
    QByteArray line = file.readLine();
    // Handles both line endings: "abc\r\n" becomes "abc". An empty file yields an empty key, which
    // resolve then refuses.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

}  // namespace

ToolSettings ToolSettings::resolve(const ToolOptions& options) {
    // AppSettings::load gets an argument list made up here, with only --config passed on; the
    // other options are applied below.
    QStringList args{QCoreApplication::applicationFilePath()};
    if (!options.configFile.isEmpty()) {
        if (!QFile::exists(options.configFile)) {
            throw ToolError(ExitCode::kFailure,
                            QStringLiteral("no settings file %1").arg(options.configFile));
        }
        args << QStringLiteral("--config") << options.configFile;
    }
    const AppSettings app = AppSettings::load(args);

    ToolSettings settings;
    settings.home =
        !options.home.isEmpty() ? options.home
        : !app.storeHome.isEmpty()
            ? app.storeHome
            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("databases"));
    // A relative home, from either source, is taken from the current directory: "db" run in /srv
    // becomes /srv/db. An absolute path keeps its place.
    settings.home = QDir::cleanPath(QDir::current().absoluteFilePath(settings.home));
    settings.cipherKey =
        options.keyFile.isEmpty() ? app.boxCipherKey : firstLineOf(options.keyFile);
    if (settings.cipherKey.isEmpty()) {
        throw ToolError(ExitCode::kFailure,
                        QStringLiteral("no cipher key: set [store] cipher_key in kolora.ini or "
                                       "pass --key-file FILE"));
    }
    return settings;
}
