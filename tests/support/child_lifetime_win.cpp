#define NOMINMAX
#include <windows.h>

#include <QProcess>

#include "support/child_lifetime.h"

namespace {

// One job for every child: the system kills them all when its last handle, held by this
// process until it ends, is closed.
HANDLE childJob() {
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return made;
    }();
    return job;
}

}  // namespace

void endWithThisProcess(QProcess& child) {
    QObject::connect(&child, &QProcess::started, &child, [&child] {
        HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE,
                                     static_cast<DWORD>(child.processId()));
        if (process) {
            AssignProcessToJobObject(childJob(), process);
            CloseHandle(process);
        }
    });
}
