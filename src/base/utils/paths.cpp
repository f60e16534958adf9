/*
 * Works out the folders the program uses, from the executable's place or an override held in
 * memory.
 */
#include "utils/paths.h"

#include <QCoreApplication>
#include <QDir>

#include "core/store_error.h"

namespace Utils {
namespace {
// Returned by reference, so the setter writes the same string that getDatabasesPath() reads afresh
// on each call.
QString& databasesOverride() {
    static QString path;
    return path;
}
}  // namespace

QString getAppPath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString getDatabasesPath() {
    const QString path = databasesOverride().isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath("databases")
                             : databasesOverride();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path)) {
        throw StoreError(QStringLiteral("cannot create the store folder %1").arg(path));
    }
    return QDir::toNativeSeparators(path);
}

void setDatabasesPathOverride(const QString& path) { databasesOverride() = path; }

}  // namespace Utils
