#pragma once

#include <QString>
#include <optional>

enum class LoginStatus {
    init,
    loading,
    counter_increased,
    show_success_message,
    show_warning_message,
    show_dialog,
    navigate_to_menu,
    navigate_to_update_profile,
};

// The fields of a LoginState to change; the others keep their values.
struct LoginStateChanges {
    std::optional<int> timerCounter = std::nullopt;
    std::optional<QString> warningMessage = std::nullopt;
    std::optional<QString> successMessage = std::nullopt;
    std::optional<bool> isRulesAgreed = std::nullopt;
};

// What the sign-in page and its code dialog show. Every change makes a new record.
struct LoginState {
    static constexpr int kCountdownSeconds = 90;

    LoginStatus status = LoginStatus::init;
    int timerCounter = kCountdownSeconds;  // seconds left, as last published
    QString warningMessage;
    QString successMessage;
    bool isRulesAgreed = false;

    LoginState copyWith(LoginStatus next, const LoginStateChanges& changes = {}) const {
        LoginState copy = *this;
        copy.status = next;
        if (changes.timerCounter) {
            copy.timerCounter = *changes.timerCounter;
        }
        if (changes.warningMessage) {
            copy.warningMessage = *changes.warningMessage;
        }
        if (changes.successMessage) {
            copy.successMessage = *changes.successMessage;
        }
        if (changes.isRulesAgreed) {
            copy.isRulesAgreed = *changes.isRulesAgreed;
        }
        return copy;
    }
};
