/*
 * Sets an environment variable, on Windows only, unless it already exists, even empty.
 */
#include "core/regexp_threads.h"

#include <QtGlobal>

namespace RegexpThreads {

void makeThreadEndsSafe() {
#ifdef Q_OS_WIN
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) {
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    }
#endif
}

}  // namespace RegexpThreads
