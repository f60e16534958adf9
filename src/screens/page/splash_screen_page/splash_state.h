#pragma once

#include <QString>

enum class SplashStatus {
    starting,
    // The stored session cannot be read: `message` says why; the screen offers a retry.
    store_failure,
    // A notice to show (`message`); the screen stays.
    show_warning_message,
    navigate_to_login,
    navigate_to_update_profile,
    navigate_to_menu,
};

struct SplashState {
    SplashStatus status = SplashStatus::starting;
    QString message;
};
