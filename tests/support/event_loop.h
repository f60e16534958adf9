#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <functional>

// Runs the event loop until `done` holds or `ms` milliseconds have passed, and answers whether
// `done` holds: how a test waits for replies, timers, queued calls and worker threads (the
// unit tests have no QTRY_VERIFY; the screen tests use this where the wait feeds a condition).
inline bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}
