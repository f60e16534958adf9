/*
 * Keeps a count that Run objects raise when built and lower when destroyed, and can hold the
 * caller in a local event loop until the count is zero or time is up.
 */
#include "jobs/job_tracker.h"

#include <QEventLoop>
#include <QTimer>

#include "core/off_thread.h"

JobTracker& JobTracker::instance() {
    static JobTracker tracker;
    return tracker;
}

void JobTracker::started() {
    ++running_;
    Q_EMIT runningChanged(running_);
}

void JobTracker::ended() {
    --running_;
    Q_EMIT runningChanged(running_);
}

JobTracker::Run::Run() {
    JobTracker::instance().started();
}

JobTracker::Run::~Run() {
    JobTracker::instance().ended();
}

bool JobTracker::waitForAll(std::chrono::milliseconds limit) {
    // With no job running there may be no further change to quit the loop, which would then last
    // until the deadline.
    if (running_ > 0) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &JobTracker::runningChanged, &loop, [&loop](int now) {
            if (now == 0) {
                loop.quit();
            }
        });
        deadline.start(limit);
        loop.exec();
    }
    OffThread::waitForAll();
    return running_ == 0;
}
