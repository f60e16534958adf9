#pragma once

#include <optional>

#include "model/user.h"

// The session: the signed-in user with its tokens, or no user.
struct LoggedInUserState {
    std::optional<User> user;
};
