#define NOMINMAX
#include <windows.h>

#include <functional>
#include <utility>

#include "stop_request.h"

namespace StopRequest {

namespace {

std::function<void()>& stopAction() {
    static std::function<void()> action;
    return action;
}

// Runs on a thread the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            stopAction()();
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void prepare() {
    // Windows sockets raise no signal when a client goes mid-answer.
}

void watchPlatformRequests(std::function<void()> stop) {
    stopAction() = std::move(stop);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

}  // namespace StopRequest
