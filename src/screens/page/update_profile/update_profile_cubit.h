#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "core/cubit.h"
#include "page/update_profile/update_profile_state.h"

class FilePicker;
class QWidget;
class UserDatabase;
class ProfileSaveJob;
struct ProfileSaveOutcome;

// Reads the stored user, lets the user choose a picture, and has the session's
// ProfileSaveJob save the names and the picture with the service.
class UpdateProfileCubit : public Cubit<UpdateProfileState> {
    Q_OBJECT
  public:
    // Pictures over 2 MB (2 × 1048576 bytes) are refused before sending.
    static constexpr qint64 kMaxPictureBytes = 2 * 1048576;

    UpdateProfileCubit(UserDatabase& store, ProfileSaveJob& saves, FilePicker& picker,
                       QObject* parent = nullptr);
    // With the registry's services.
    explicit UpdateProfileCubit(QObject* parent = nullptr);

    void onInitState();
    // parent: the window the file picker belongs to.
    void onProfileImageTap(QWidget* parent);
    // Nothing when the text is not empty (as typed, before trimming), else the message.
    static std::optional<QString> validator(const QString& text);
    // validateForm runs every field's check and answers whether all passed.
    void onSaveTap(const std::function<bool()>& validateForm, bool isFromLogin,
                   const QString& firstName, const QString& lastName);

  private:
    void save(bool isFromLogin, const QString& firstName, const QString& lastName);
    void onSaveFinished(const ProfileSaveOutcome& outcome);
    void warn(const QString& text);

    UserDatabase& userDatabase_;
    ProfileSaveJob& saves_;
    FilePicker& picker_;
    // Set while a save started here runs: how the page goes on when it ends.
    std::optional<bool> savingFromLogin_;
};
