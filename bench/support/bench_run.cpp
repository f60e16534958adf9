/*
 * Helpers for benchmarks that wait on the Qt event loop or report typing times as counters.
 */
#include "support/bench_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>

namespace bench {

namespace {

// Sorts its own copy, leaving the caller's order alone; an even count averages the middle two, so
// 9, 1, 4, 2 gives 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

bool spinUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asks once more, as the last turn may have met the condition just past the deadline.
    return done();
}

void reportKeystrokes(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = median(ms);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

}  // namespace bench
