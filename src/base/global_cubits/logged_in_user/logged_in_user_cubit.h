#pragma once

#include <optional>

#include "core/cubit.h"
#include "global_cubits/logged_in_user/logged_in_user_state.h"

// Holds the session for the whole process. The service client reads the
// bearer token from it for every request; pages read the user's name from it.
class LoggedInUserCubit : public Cubit<LoggedInUserState> {
    Q_OBJECT
public:
    explicit LoggedInUserCubit(QObject* parent = nullptr);

    // Sets the user, or no user when none is given.
    void updateUser(std::optional<User> user);
};
