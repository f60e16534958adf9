#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/coro.h"

namespace bench {

// Runs the event loop until `done` holds or `ms` have passed; answers whether it holds.
inline bool spinUntil(const std::function<bool()>& done, int ms = 120000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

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

}  // namespace bench
