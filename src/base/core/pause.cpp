#include "core/pause.h"

#include <QCoroSignal>
#include <QTimer>

QCoro::Task<void> pauseFor(const QObject* owner, std::chrono::milliseconds duration) {
    if (!owner) {
        co_return;
    }
    detail::PauseEnd end;
    QTimer timer;
    timer.setSingleShot(true);
    // As long as asked: a coarse timer may end a pause of 500 ms up to 25 ms early or late.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &end, &detail::PauseEnd::ended);
    QObject::connect(owner, &QObject::destroyed, &end, &detail::PauseEnd::ended);
    timer.start(duration);
    co_await qCoro(&end, &detail::PauseEnd::ended);
}
