#pragma once

#include <QString>

enum class SplashStatus {
    starting,
    // The stored session cannot be read: `message` says why; the screen offers a retry.
    store_failure,
    // A notice to show (`message`); the screen stays.
    show_warning_message,
    // The wait before the menu has begun: unless the session changes meanwhile, the menu
    // follows it, and the screen may make the page now.
    menu_ahead,
    navigate_to_login,
    navigate_to_update_profile,
    navigate_to_menu,
};

struct SplashState {
    SplashStatus status = SplashStatus::starting;
    QString message;
};
