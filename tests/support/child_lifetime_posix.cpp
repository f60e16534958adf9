/*
 * Has the kernel send the child SIGTERM when the thread that started it ends.
 */
#include <signal.h>
#include <sys/prctl.h>

#include <QProcess>

#include "support/child_lifetime.h"

void endWithThisProcess(QProcess& child) {
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
