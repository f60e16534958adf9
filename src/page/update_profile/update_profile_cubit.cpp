/*
 * Loads the stored user into the profile form and saves the edited names and picture. onSaveTap()
 * checks the form and the picture, then save() sends the user to the service, writes the answer to
 * the local store and passes it to LoggedInUserCubit, in that order. A failure along the way shows
 * a warning and returns the status to init.
 */
#include "page/update_profile/update_profile_cubit.h"

#include <QFileInfo>
#include <QPointer>

#include "api_service/user_repository.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "platform/file_picker.h"
#include "utils/r.h"

UpdateProfileCubit::UpdateProfileCubit(QObject* parent)
    : Cubit(UpdateProfileState{}, parent),
      userDatabase_(sl<UserDatabase>()),
      users_(sl<UserRepository>()) {}

void UpdateProfileCubit::onInitState() {
    try {
        if (userDatabase_.isEmpty()) {
            return;
        }
        emitState(state().copyWith(UpdateProfileStatus::user_data_loaded, userDatabase_.getUser()));
    } catch (const StoreError& e) {
        warn(e.message());
    }
}

void UpdateProfileCubit::onProfileImageTap(QWidget* parent) {
    const std::optional<QString> chosen = sl<FilePicker>().pickImage(parent);
    if (!chosen) {
        // Without a choice no state is emitted, and a picture chosen earlier stays.
        return;
    }
    UpdateProfileState next = state().copyWith(UpdateProfileStatus::image_profile_changed);
    next.imageFile = chosen;
    emitState(std::move(next));
}

std::optional<QString> UpdateProfileCubit::validator(const QString& text) {
    if (text.isEmpty()) {
        return R::strings().ui.fillInTheBlank;
    }
    return std::nullopt;
}

void UpdateProfileCubit::onSaveTap(const std::function<bool()>& validateForm, bool isFromLogin,
                                   const QString& firstName, const QString& lastName) {
    if (!validateForm()) {
        return;
    }
    if (state().imageFile) {
        const qint64 length = QFileInfo(*state().imageFile).size();
        // Exactly 2097152 bytes give 2.0 and pass; one byte more is refused.
        if (static_cast<double>(length) / 1048576.0 > 2) {
            warn(R::strings().ui.pictureMustBeUnder2Mb);
            return;
        }
    }
    save(isFromLogin, firstName, lastName);
}

void UpdateProfileCubit::warn(const QString& text) {
    emitState(state().copyWith(UpdateProfileStatus::show_warning_message, std::nullopt, text));
}

// The names are taken by value, because the references onSaveTap() received may be gone while the
// coroutine waits.
QCoro::Task<void> UpdateProfileCubit::save(bool isFromLogin, QString firstName, QString lastName) {
    QPointer<UpdateProfileCubit> self(this);
    emitState(state().copyWith(UpdateProfileStatus::loading));
    User stored;
    try {
        stored = userDatabase_.getUser();
    } catch (const StoreError& e) {
        warn(e.message());
        emitState(state().copyWith(UpdateProfileStatus::init));
        co_return;
    }
    // The request starts from the stored user, so fields other than the names go out unchanged;
    // stored itself is kept for its tokens.
    User user = stored;
    user.firstName = firstName;
    user.lastName = lastName;
    const auto result = co_await users_.updateUser(user, state().imageFile);
    if (!self) {
        co_return;
    }
    if (result.isFailure()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(UpdateProfileStatus::init));
        co_return;
    }
    User saved = result.data();
    // The tokens come from the stored user, not from the answer. Without these lines the update
    // would overwrite them with whatever the answer holds.
    saved.token = stored.token;
    saved.refreshToken = stored.refreshToken;
    try {
        saved = userDatabase_.update(saved);
    } catch (const StoreError& e) {
        warn(e.message());
        emitState(state().copyWith(UpdateProfileStatus::init));
        co_return;
    }
    // Comes after the store update, so a failed write leaves the logged-in user as it was.
    sl<LoggedInUserCubit>().updateUser(saved);
    emitState(state().copyWith(UpdateProfileStatus::show_success_message, std::nullopt,
                               R::strings().ui.savedSuccessfully));
    // A state has one status, so the message and the leaving of the page need two emissions, the
    // message first.
    emitState(state().copyWith(isFromLogin ? UpdateProfileStatus::navigate_to_menu
                                           : UpdateProfileStatus::close_page));
}
