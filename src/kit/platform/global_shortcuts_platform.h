#pragma once

#include <QKeyCombination>
#include <functional>
#include <memory>

#include "platform/global_shortcuts.h"

// What each system does for GlobalShortcuts (global_shortcuts_posix.cpp and
// global_shortcuts_win.cpp).
class GlobalShortcuts::Platform {
  public:
    using Activated = std::function<void(Slot)>;

    explicit Platform(Activated activated);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static bool available();
    // Whether the system has a key for this Qt key.
    static bool canName(Qt::Key key);

    // False when another program holds the keys (nothing is then held for `slot`).
    bool grab(Slot slot, QKeyCombination keys);
    void release(Slot slot);

  private:
    struct Native;
    std::unique_ptr<Native> native_;
};
