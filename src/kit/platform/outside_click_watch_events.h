#pragma once

#include <functional>

#include "platform/outside_click_watch.h"

// The system's report of each button press (outside_click_watch_posix.cpp and
// outside_click_watch_win.cpp): made when the watch starts, dropped when it stops.
class OutsideClickWatch::Events {
  public:
    // Starts listening for presses outside `window`; null where the system gives no such
    // reports (the watch then looks at the buttons instead).
    static std::unique_ptr<Events> listen(QWidget* window, std::function<void()> pressedOutside);
    virtual ~Events() = default;
};
