// Windows: a low-level mouse hook sees every press, whichever program's window it lands on.
// The system waits for the hook on each mouse move and click of the whole desktop, so it is
// set only while the watch runs and its procedure does no more than post a message to the
// watched window; the message is taken from this thread's queue by a native event filter.
#ifndef NOMINMAX  // Qt's headers may have defined it
#define NOMINMAX
#endif
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWidget>

#include "platform/outside_click_watch_events.h"

Q_LOGGING_CATEGORY(lcClickWatch, "kolora.platform.clicks")

namespace {

// Posted to the watched window for each press outside it.
constexpr UINT kPressedOutside = WM_APP + 0x4b1;

// The window whose outside presses the hook reports; one watch runs at a time.
HWND watchedWindow = nullptr;

LRESULT CALLBACK mouseHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && watchedWindow &&
        (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        RECT frame;
        if (GetWindowRect(watchedWindow, &frame) && !PtInRect(&frame, mouse->pt)) {
            PostMessageW(watchedWindow, kPressedOutside, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

struct MouseHookEvents : OutsideClickWatch::Events, QAbstractNativeEventFilter {
    HWND window;
    std::function<void()> pressedOutside;
    HHOOK hook = nullptr;

    MouseHookEvents(HWND window, std::function<void()> pressedOutside)
        : window(window), pressedOutside(std::move(pressedOutside)) {}

    ~MouseHookEvents() override {
        if (hook) {
            UnhookWindowsHookEx(hook);
            watchedWindow = nullptr;
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != kPressedOutside || msg->hwnd != window) {
            return false;
        }
        pressedOutside();
        return true;
    }
};

}  // namespace

std::unique_ptr<OutsideClickWatch::Events> OutsideClickWatch::Events::listen(
    QWidget* window, std::function<void()> pressedOutside) {
    if (watchedWindow) {
        return nullptr;  // another watch has the hook
    }
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    auto events = std::make_unique<MouseHookEvents>(hwnd, std::move(pressedOutside));
    events->hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHook, GetModuleHandleW(nullptr), 0);
    if (!events->hook) {
        qCInfo(lcClickWatch) << "no mouse hook, error" << GetLastError();
        return nullptr;
    }
    watchedWindow = hwnd;
    QCoreApplication::instance()->installNativeEventFilter(events.get());
    return events;
}
