#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "model/user.h"

class LoggedInUserCubit;
class UserDatabase;
class UserRepository;

// How a profile save ended.
struct ProfileSaveOutcome {
    bool saved = false;
    // The user as stored, when saved.
    std::optional<User> user;
    // What to tell the user when not saved; empty when nothing (the session ended).
    QString warning;
};

// Saves the user's names and picture with the service, then keeps what the service answered
// in the user store and the session holder. Lives for the whole session: once the service has
// the new names, this computer keeps them too, whether or not the profile page is still open.
class ProfileSaveJob : public QObject {
    Q_OBJECT
  public:
    ProfileSaveJob(UserDatabase& store, UserRepository& repository, LoggedInUserCubit& session,
                   QObject* parent = nullptr);

    // False, doing nothing, while a save runs.
    bool start(const QString& firstName, const QString& lastName,
               const std::optional<QString>& imageFile);
    bool running() const { return running_; }

  Q_SIGNALS:
    void finished(const ProfileSaveOutcome& outcome);

  private:
    QCoro::Task<> save(QString firstName, QString lastName, std::optional<QString> imageFile);
    void end(const ProfileSaveOutcome& outcome);

    UserDatabase& store_;
    UserRepository& repository_;
    LoggedInUserCubit& session_;
    bool running_ = false;
};
