/*
 * Takes the profile form through its states: stored user, chosen picture, checks, save and what
 * follows it. The save runs in a ProfileSaveJob held by reference, so a cubit can meet a save that
 * an earlier visit began. savingFromLogin_ tells the two apart when the job finishes: set, the
 * page leaves for the menu or closes; unset, it only shows the saved user.
 */
#include "page/update_profile/update_profile_cubit.h"

#include <QFileInfo>
#include <utility>

#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/user_database.h"
#include "jobs/profile_save_job.h"
#include "platform/file_picker.h"
#include "utils/r.h"

UpdateProfileCubit::UpdateProfileCubit(UserDatabase& store, ProfileSaveJob& saves,
                                       FilePicker& picker, QObject* parent)
    : Cubit(UpdateProfileState{}, parent), userDatabase_(store), saves_(saves), picker_(picker) {
    // Having this object as the receiver ends the connection with the cubit, while the job can run
    // on.
    connect(&saves_, &ProfileSaveJob::finished, this,
            [this](const ProfileSaveOutcome& outcome) { onSaveFinished(outcome); });
}

UpdateProfileCubit::UpdateProfileCubit(QObject* parent)
    : UpdateProfileCubit(sl<UserDatabase>(), sl<ProfileSaveJob>(), sl<FilePicker>(), parent) {}

void UpdateProfileCubit::onInitState() {
    try {
        // With an empty store no state is emitted, and the form keeps the names it was built with.
        if (!userDatabase_.isEmpty()) {
            emitState(
                state().copyWith(UpdateProfileStatus::user_data_loaded, userDatabase_.getUser()));
        }
    } catch (const StoreError& e) {
        warn(UserMessage::forStoreError(e));
    }
    // Comes after the stored user, since the page shows its spinner only while the latest status
    // is loading.
    if (saves_.running()) {
        // A save begun on an earlier visit is still on its way.
        emitState(state().copyWith(UpdateProfileStatus::loading));
    }
}

void UpdateProfileCubit::onProfileImageTap(QWidget* parent) {
    const std::optional<QString> chosen = picker_.pickImage(parent);
    // Nothing was picked: the state, with any picture chosen earlier, stays as it is.
    if (!chosen) {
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
        // Exactly 2 MB passes: 2097152 bytes give 2.0, which is not over the limit, while 2097153
        // are refused.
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

void UpdateProfileCubit::save(bool isFromLogin, const QString& firstName, const QString& lastName) {
    // When the job does not start, the loading state is not emitted and savingFromLogin_ keeps its
    // value.
    if (!saves_.start(firstName, lastName, state().imageFile)) {
        return;
    }
    savingFromLogin_ = isFromLogin;
    emitState(state().copyWith(UpdateProfileStatus::loading));
}

void UpdateProfileCubit::onSaveFinished(const ProfileSaveOutcome& outcome) {
    // Read and cleared in one step, so the end of a save begun elsewhere does not find an old
    // destination.
    const std::optional<bool> fromLogin = std::exchange(savingFromLogin_, std::nullopt);
    if (!outcome.saved) {
        if (!outcome.warning.isEmpty()) {
            warn(outcome.warning);
        }
        // With an empty warning this is the only state that takes the page out of loading.
        emitState(state().copyWith(UpdateProfileStatus::init));
        return;
    }
    if (!fromLogin) {
        // Saved from an earlier visit: this one shows the new names.
        emitState(state().copyWith(UpdateProfileStatus::user_data_loaded, outcome.user));
        return;
    }
    // Emitted as two states in this order, so the page raises the toast before it is told to
    // leave.
    emitState(state().copyWith(UpdateProfileStatus::show_success_message, std::nullopt,
                               R::strings().ui.savedSuccessfully));
    emitState(state().copyWith(*fromLogin ? UpdateProfileStatus::navigate_to_menu
                                          : UpdateProfileStatus::close_page));
}
