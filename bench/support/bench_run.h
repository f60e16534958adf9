#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/heap.h"

namespace bench {

// Runs the event loop until `done` holds or `ms` milliseconds have passed (never sleeping, so
// the wait adds nothing to what is timed); whether `done` holds.
bool spinUntil(const std::function<bool()>& done, int ms = 120000);

// A typed sequence's keystroke times (ms) as the counters median_ms and worst_ms.
void reportKeystrokes(benchmark::State& state, const std::vector<double>& ms);

// A benchmark program's main: freed memory is kept for reuse as the program keeps it, the
// application object `App` stands while the benchmarks named on the command line run, and
// `beforeExit` runs before it goes.
template <class App>
int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    Heap::keepFreedForReuse();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit) {
        beforeExit();
    }
    return 0;
}

}  // namespace bench
