#pragma once

#include <QString>

namespace Utils {

// Directory of the running executable.
QString getAppPath();

// "<app path>/databases" (or the store home set for tests), created with any
// missing parents when it does not exist yet.
QString getDatabasesPath();

// Points the store home somewhere else (tests, the command-line tools).
// An empty path restores the default beside the executable.
void setDatabasesPathOverride(const QString& path);

}  // namespace Utils
