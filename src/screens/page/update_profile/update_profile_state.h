#pragma once

#include <QString>
#include <optional>

#include "model/user.h"

enum class UpdateProfileStatus {
    init,
    user_data_loaded,
    image_profile_changed,
    loading,
    show_success_message,
    show_warning_message,
    close_page,
    navigate_to_menu,
};

// What the profile page shows. The chosen picture is carried into every later state.
struct UpdateProfileState {
    UpdateProfileStatus status = UpdateProfileStatus::init;
    std::optional<User> user;          // the stored user, once read
    std::optional<QString> imageFile;  // the picture chosen in this visit, not sent yet
    QString showingMessage;

    UpdateProfileState copyWith(UpdateProfileStatus next,
                                std::optional<User> newUser = std::nullopt,
                                std::optional<QString> message = std::nullopt) const {
        UpdateProfileState copy = *this;
        copy.status = next;
        if (newUser) {
            copy.user = std::move(newUser);
        }
        if (message) {
            copy.showingMessage = *message;
        }
        return copy;
    }
};
