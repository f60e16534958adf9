#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/coro.h"
#include "core/heap.h"

namespace bench {

// Runs the event loop until `done` holds or `ms` milliseconds have passed (never sleeping, so
// the wait adds nothing to what is timed); whether `done` holds.
bool spinUntil(const std::function<bool()>& done, int ms = 120000);

// Runs the event loop until `task` has its result, and answers it.
template <class T>
T runToEnd(QCoro::Task<T>&& task) {
    std::optional<T> result;
    auto run = [](QCoro::Task<T> pending, std::optional<T>* out) -> QCoro::Task<> {
        out->emplace(co_await pending);
    };
    (void)run(std::move(task), &result);
    if (!spinUntil([&] { return result.has_value(); })) {
        throw std::runtime_error("the call did not complete");
    }
    return std::move(*result);
}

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
