/*
 * Suspends a coroutine until its timer runs out or its owner is destroyed.
 */
#include "core/pause.h"

#include <QCoroSignal>
#include <QTimer>

QCoro::Task<void> pauseFor(const QObject* owner, std::chrono::milliseconds duration) {
    // Without an owner there is no pause: the coroutine finishes at once.
    if (!owner) {
        co_return;
    }
    detail::PauseEnd end;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &end, &detail::PauseEnd::ended);
    QObject::connect(owner, &QObject::destroyed, &end, &detail::PauseEnd::ended);
    timer.start(duration);
    co_await qCoro(&end, &detail::PauseEnd::ended);
}
