#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>

namespace bench {

// The longest time the event loop could not run while the watch was on: a
// window would not have redrawn for that long. A zero timer runs once per
// turn of the loop; the longest gap between two runs is the longest step that
// held it. KOLORA_BENCH_TRACE=1 prints every gap over 50 ms.
class EventLoopWatch {
  public:
    EventLoopWatch() {
        heartbeat_.setInterval(0);
        QObject::connect(&heartbeat_, &QTimer::timeout, &heartbeat_, [this] {
            const qint64 gap = beat_.nsecsElapsed();
            if (gap > 50000000 && qEnvironmentVariableIsSet("KOLORA_BENCH_TRACE")) {
                qInfo("gap %.1f ms ending at %.1f ms", gap / 1e6, sinceStart_.nsecsElapsed() / 1e6);
            }
            longestNs_ = std::max(longestNs_, gap);
            beat_.restart();
        });
    }

    void start() {
        longestNs_ = 0;
        beat_.start();
        sinceStart_.start();
        heartbeat_.start();
    }
    void stop() { heartbeat_.stop(); }

    double longestMs() const { return longestNs_ / 1e6; }
    double sinceStartMs() const { return sinceStart_.nsecsElapsed() / 1e6; }

  private:
    QTimer heartbeat_;
    QElapsedTimer beat_;
    QElapsedTimer sinceStart_;
    qint64 longestNs_ = 0;
};

}  // namespace bench
