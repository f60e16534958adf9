/*
 * Starts with no user and replaces the whole state on each update.
 */
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"

LoggedInUserCubit::LoggedInUserCubit(QObject* parent) : Cubit(LoggedInUserState{}, parent) {}

void LoggedInUserCubit::updateUser(std::optional<User> user) {
    emitState(LoggedInUserState{std::move(user)});
}
