#pragma once

#include <QCoroTask>
#include <QString>
#include <QTimer>
#include <chrono>

#include "api_service/api_config/api_result.h"
#include "core/cubit.h"
#include "model/user.h"
#include "page/login/cubit/login_state.h"

class AuthRepository;
class LoggedInUserCubit;
class PushIdentifier;
class UserRepository;
class UserDatabase;

// Sign-in by SMS code: checks the number, asks the service for a code, counts
// down until a new code may be asked for, trades the code for the tokens and
// completes the account. The sign-in page registers its own instance, and the
// code dialog finds it there.
class LoginCubit : public Cubit<LoginState> {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kTick{1000};

    // tick: the countdown's step (one second; tests pass a shorter one).
    LoginCubit(AuthRepository& auth, UserRepository& users, UserDatabase& userDatabase,
               LoggedInUserCubit& session, PushIdentifier& push,
               std::chrono::milliseconds tick = kTick, QObject* parent = nullptr);
    // With the registry's services.
    explicit LoginCubit(std::chrono::milliseconds tick = kTick, QObject* parent = nullptr);

    void onCheckBoxChange(std::optional<bool> value);
    // text: the number field's text as it stands.
    void onSignInButtonTap(const QString& text);
    // code: the code field's text as typed.
    void onConfirmVerifyCodeButtonTap(const QString& code);
    // Asks for a new code, only once the countdown has published 0.
    void onTimerTap();

    // The user being signed in (its phone number once a number was accepted).
    const User& user() const { return user_; }
    int counter() const { return counter_; }
    const QTimer& countdownTimer() const { return timer_; }

    // 90 -> "01:30"; hours are shown only when there are any.
    static QString formatHHMMSS(int seconds);

  private:
    QCoro::Task<void> signIn(bool showDialog);
    QCoro::Task<void> confirmCode(QString code);
    QCoro::Task<void> getUserDetail();
    QCoro::Task<void> updateUserDetail();
    // The user the service answered, with the session's tokens, into the store; on a failure
    // a warning and the code dialog again.
    bool keepUser(const ApiResult<User>& result);
    void startTimer();
    void onTick();
    void warn(const QString& text);
    // A warning, then `then` (the page waits for the user again).
    void failWith(const QString& text, LoginStatus then);

    AuthRepository& auth_;
    UserRepository& users_;
    UserDatabase& userDatabase_;
    LoggedInUserCubit& session_;
    PushIdentifier& push_;
    User user_;
    QString mobile_;
    int counter_ = LoginState::kCountdownSeconds;
    QTimer timer_;
};
