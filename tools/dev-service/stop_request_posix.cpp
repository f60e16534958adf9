#include <signal.h>

#include <functional>
#include <thread>

#include "stop_request.h"

namespace StopRequest {

namespace {

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

void prepare() {
    // SIGINT and SIGTERM are taken by the watcher thread with sigwait, never by a handler.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that goes mid-answer must not end the service.
    signal(SIGPIPE, SIG_IGN);
}

void watchPlatformRequests(std::function<void()> stop) {
    std::thread([stop = std::move(stop)] {
        const sigset_t signals = stopSignals();
        int received = 0;
        sigwait(&signals, &received);
        stop();
    }).detach();
}

}  // namespace StopRequest
