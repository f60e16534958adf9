/*
 * Carries a sign-in through a chain of coroutines. An accepted number goes to signIn(), which has
 * a code sent and starts the countdown; confirmCode() trades the code for tokens, then
 * getUserDetail() and updateUserDetail() complete the account. The steps share user_ and mobile_,
 * so the number must be accepted before a code is confirmed. After each awaited call the step's
 * ticket is checked, and a stale step ends without emitting anything more.
 */
#include "page/login/cubit/login_cubit.h"

#include <QPointer>

#include "api_service/auth_repository.h"
#include "api_service/user_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "platform/push_identifier.h"
#include "utils/r.h"

namespace {

// Keeps the tokens of the signed-in user on the service's copy of it.
User withTokensOf(User fromService, const User& signedIn) {
    fromService.token = signedIn.token;
    fromService.refreshToken = signedIn.refreshToken;
    return fromService;
}

}  // namespace

LoginCubit::LoginCubit(AuthRepository& auth, UserRepository& users, UserDatabase& userDatabase,
                       LoggedInUserCubit& session, PushIdentifier& push,
                       std::chrono::milliseconds tick, QObject* parent)
    : Cubit(LoginState{}, parent),
      auth_(auth),
      users_(users),
      userDatabase_(userDatabase),
      session_(session),
      push_(push) {
    // Only the interval is set here; startTimer() starts the countdown once a code has been sent.
    timer_.setInterval(tick);
    connect(&timer_, &QTimer::timeout, this, &LoginCubit::onTick);
}

LoginCubit::LoginCubit(std::chrono::milliseconds tick, QObject* parent)
    : LoginCubit(sl<AuthRepository>(), sl<UserRepository>(), sl<UserDatabase>(),
                 sl<LoggedInUserCubit>(), sl<PushIdentifier>(), tick, parent) {}

// A missing value counts as not agreed.
void LoginCubit::onCheckBoxChange(std::optional<bool> value) {
    emitState(state().copyWith(LoginStatus::init, {.isRulesAgreed = value.value_or(false)}));
}

// The first check that fails warns and ends the attempt, so one tap gives one warning. A number
// typed without its leading zero has ten digits and gets the length warning, not the one about the
// zero. The length check also guarantees that at(0) exists.
void LoginCubit::onSignInButtonTap(const QString& text) {
    const auto& ui = R::strings().ui;
    if (!state().isRulesAgreed) {
        warn(ui.pleaseAcceptTerms);
        return;
    }
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        warn(ui.enterMobileNumber);
        return;
    }
    if (number.size() != 11) {
        warn(ui.mobileMustHave11Digits);
        return;
    }
    if (number.at(0) != QLatin1Char('0')) {
        warn(ui.mobileMustStartWithZero);
        return;
    }
    // Starts from an empty user, so no name or token from an earlier attempt is carried over.
    user_ = User{};
    user_.phoneNumber = number;
    mobile_ = number;
    launch(this, signIn(true));
}

void LoginCubit::onConfirmVerifyCodeButtonTap(const QString& code) {
    launch(this, confirmCode(code));
}

void LoginCubit::onTimerTap() {
    // The counter is -1 only after 0 has been published, so earlier taps are ignored.
    if (counter_ != -1) {
        return;
    }
    // The tap can come before the tick that would stop the timer by itself.
    timer_.stop();
    launch(this, signIn(false));
}

// For example, 3725 seconds are 1 hour, 2 minutes and 5 seconds, giving "01:02:05".
QString LoginCubit::formatHHMMSS(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    const auto two = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (hours == 0) {
        return two(minutes) + QLatin1Char(':') + two(rest);
    }
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(rest);
}

void LoginCubit::warn(const QString& text) {
    emitState(state().copyWith(LoginStatus::show_warning_message, {.warningMessage = text}));
}

// Emits two states in a row: the page shows the toast on the first and leaves its progress circle
// on the second.
void LoginCubit::failWith(const QString& text, LoginStatus then) {
    warn(text);
    emitState(state().copyWith(then));
}

QCoro::Task<void> LoginCubit::signIn(bool showDialog) {
    const LoadTicket ticket(this);
    emitState(state().copyWith(LoginStatus::loading));
    auto call = auth_.sendVerifyCode(mobile_);
    const auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isFailure()) {
        failWith(NetworkExceptions::getErrorMessage(result.error()), LoginStatus::init);
        co_return;
    }
    emitState(state().copyWith(LoginStatus::show_success_message,
                               {.successMessage = R::strings().ui.verificationCodeSent}));
    startTimer();
    emitState(state().copyWith(LoginStatus::init));
    // A resend from onTimerTap() passes false, so it does not open another code dialog.
    if (showDialog) {
        emitState(state().copyWith(LoginStatus::show_dialog));
    }
}

void LoginCubit::startTimer() {
    timer_.stop();
    counter_ = LoginState::kCountdownSeconds;
    timer_.start();
}

// Publishes the value from before the decrement: from 90 the ticks publish 90, 89 and so on down
// to 0, which leaves -1. The tick after that stops the timer without a new state.
void LoginCubit::onTick() {
    if (counter_ < 0) {
        timer_.stop();
        return;
    }
    const int published = counter_;
    counter_ = published - 1;
    emitState(state().copyWith(LoginStatus::counter_increased, {.timerCounter = published}));
}

// The code is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> LoginCubit::confirmCode(QString code) {
    const LoadTicket ticket(this);
    emitState(state().copyWith(LoginStatus::loading));
    auto call = auth_.getToken(mobile_, code);
    const auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isFailure()) {
        failWith(NetworkExceptions::getErrorMessage(result.error()), LoginStatus::init);
        co_return;
    }
    emitState(state().copyWith(LoginStatus::show_success_message,
                               {.successMessage = R::strings().ui.signedInSuccessfully}));
    // The tokens go into user_ first, then into the store, then into the session. A failed write
    // therefore leaves the session untouched.
    user_.token = result.data().access;
    user_.refreshToken = result.data().refresh;
    try {
        userDatabase_.add(user_);
    } catch (const StoreError& e) {
        // Without a stored session the sign-in cannot go on; the code can be tried again.
        failWith(UserMessage::forStoreError(e), LoginStatus::init);
        co_return;
    }
    session_.updateUser(user_);
    auto fetching = getUserDetail();
    co_await std::move(fetching);
}

// Shared by both account steps. False means that the warning and the dialog state are already out,
// and the caller just ends.
bool LoginCubit::keepUser(const ApiResult<User>& result) {
    if (result.isFailure()) {
        failWith(NetworkExceptions::getErrorMessage(result.error()), LoginStatus::show_dialog);
        return false;
    }
    // user_ changes before the write, so it keeps the new data even when the store fails.
    user_ = withTokensOf(result.data(), user_);
    try {
        userDatabase_.update(user_);
    } catch (const StoreError& e) {
        failWith(UserMessage::forStoreError(e), LoginStatus::show_dialog);
        return false;
    }
    return true;
}

QCoro::Task<void> LoginCubit::getUserDetail() {
    const LoadTicket ticket(this);
    auto call = users_.getUser();
    const auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (!keepUser(result)) {
        co_return;
    }
    auto saving = updateUserDetail();
    co_await std::move(saving);
}

QCoro::Task<void> LoginCubit::updateUserDetail() {
    const LoadTicket ticket(this);
    // Set only now because keepUser() has just replaced user_ and carries over nothing but the two
    // session tokens.
    user_.notificationToken = push_.token();
    auto call = users_.updateUser(user_);
    const auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (!keepUser(result)) {
        co_return;
    }
    // The session received the bare user with its tokens in confirmCode(); this replaces it with
    // the completed one.
    session_.updateUser(user_);
    // A name that is present but empty still counts; only a missing first or last name leads to
    // the profile page.
    const bool named = user_.firstName.has_value() && user_.lastName.has_value();
    emitState(state().copyWith(named ? LoginStatus::navigate_to_menu
                                     : LoginStatus::navigate_to_update_profile));
}
