#pragma once

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Work that would hold up the window for a noticeable time (reading or writing
// a large word box) runs on a thread of its own; the awaiting coroutine goes
// on in its own thread when the work is done. The state is shared with the
// thread, so the awaiting screen may be gone by then.
namespace OffThread {

namespace detail {
void started();
// Hands memory the work freed back to the system (see off_thread.cpp).
void releaseFreedMemory();
void ended();
}  // namespace detail

// Runs `work` on a new thread and answers its result; an exception thrown by
// `work` is thrown again to the awaiting coroutine.
template <class T>
QCoro::Task<T> run(std::function<T()> work) {
    struct Shared {
        std::function<T()> work;
        std::optional<T> result;
        std::exception_ptr error;
    };
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> finished = promise->future();
    promise->start();
    detail::started();
    QThread* thread = QThread::create([shared, promise] {
        try {
            shared->result.emplace(shared->work());
        } catch (...) {
            shared->error = std::current_exception();
        }
        // What the work captured is released here, not on the awaiting thread.
        shared->work = nullptr;
        detail::releaseFreedMemory();
        promise->finish();
        detail::ended();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    co_await finished;
    if (shared->error) {
        std::rethrow_exception(shared->error);
    }
    co_return std::move(*shared->result);
}

// Threads started by run() that have not ended yet.
int running();

// Blocks until every thread started by run() has ended: at exit, so that a
// save under way is finished before the stores are taken down.
void waitForAll();

}  // namespace OffThread
