/*
 * Decides where a start of the app leads and tells the splash screen through emitted statuses.
 * Each run, first or retried, registers the configuration, then reads the stored user: none leads
 * to the login, one becomes the session and is refreshed with the service. From there the path
 * goes on to the menu or the profile form, or ends in a message. After each wait the run's ticket
 * is checked, and a stale run ends without emitting.
 */
#include "page/splash_screen_page/splash_cubit.h"

#include <QLoggingCategory>

#include "api_service/user_repository.h"
#include "core/pause.h"
#include "core/preference_store.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/app_config_database.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "model/app_config.h"

Q_LOGGING_CATEGORY(lcSplash, "kolora.splash")

SplashCubit::SplashCubit(PreferenceStore& preferences, PackageInfo& package,
                         ServiceLocator& registry, AppConfigDatabase& configs, UserDatabase& users,
                         UserRepository& repository, LoggedInUserCubit& session, QObject* parent)
    : Cubit(SplashState(), parent),
      preferences_(preferences),
      package_(package),
      registry_(registry),
      configs_(configs),
      users_(users),
      repository_(repository),
      session_(session) {}

// Checks each service before fetching it, so an unfilled registry gives a null pointer; the caller
// has to test for it.
SplashCubit* SplashCubit::fromRegistry(QObject* parent) {
    ServiceLocator& locator = ServiceLocator::instance();
    if (!locator.isRegistered<PreferenceStore>() || !locator.isRegistered<PackageInfo>() ||
        !locator.isRegistered<AppConfigDatabase>() || !locator.isRegistered<UserDatabase>() ||
        !locator.isRegistered<UserRepository>() || !locator.isRegistered<LoggedInUserCubit>()) {
        qCWarning(lcSplash) << "registry not ready; the splash stays";
        return nullptr;
    }
    return new SplashCubit(sl<PreferenceStore>(), sl<PackageInfo>(), locator,
                           sl<AppConfigDatabase>(), sl<UserDatabase>(), sl<UserRepository>(),
                           sl<LoggedInUserCubit>(), parent);
}

// The stored version is looked up before it is written below, since its absence is what marks a
// first run.
void SplashCubit::start() {
    const QString version = package_.version();
    if (!preferences_.value(kVersionKey)) {
        qDebug("mylog first run");
    }
    launch(this, navigationPage());
    preferences_.setValue(kVersionKey, version);
}

void SplashCubit::onRetryTap() {
    // This status makes the screen hide its failure card; then the whole path runs again from the
    // configuration on.
    emitStatus(SplashStatus::starting);
    launch(this, navigationPage());
}

void SplashCubit::emitStatus(SplashStatus status, const QString& message) {
    emitState(SplashState{status, message});
}

// A configuration that cannot be read does not stop the start: the default-built one is registered
// and the failure is only shown as a warning.
void SplashCubit::registerAppConfig() {
    AppConfig config;
    try {
        config = configs_.getAppConfig();
    } catch (const StoreError& e) {
        // The pages still need a configuration: the default one stands in.
        qCWarning(lcSplash) << "configuration not read:" << e.message();
        emitStatus(SplashStatus::show_warning_message, UserMessage::forStoreError(e));
    }
    // A retry, or the splash that follows a sign-out, finds the entry of the earlier run; it is
    // removed so the fresh one takes its place.
    if (registry_.isRegistered<AppConfig>()) {
        registry_.unregister<AppConfig>();
    }
    registry_.registerSingleton<AppConfig>(std::make_shared<AppConfig>(config));
}

// The try block covers both reads of the user store, so a failure of either ends in store_failure,
// the status that brings the retry button.
QCoro::Task<void> SplashCubit::navigationPage() {
    const LoadTicket ticket(this);
    registerAppConfig();
    User stored;
    try {
        if (users_.isEmpty()) {
            co_await pauseFor(this, kWait);
            if (ticket.stale()) {
                co_return;
            }
            emitStatus(SplashStatus::navigate_to_login);
            co_return;
        }
        stored = users_.getUser();
    } catch (const StoreError& e) {
        // The stored session cannot be read: stay, say why, and offer to try again.
        emitStatus(SplashStatus::store_failure, UserMessage::forStoreError(e));
        co_return;
    }
    // Set before the request, so that the offline path below already has a session to open the
    // menu with.
    session_.updateUser(stored);

    QCoro::Task<ApiResult<User>> refreshing = repository_.updateUser(stored);
    const ApiResult<User> result = co_await std::move(refreshing);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isSuccess()) {
        User refreshed = result.data();
        // The tokens of the stored user are kept over whatever the answer carries, before the
        // profile is saved and becomes the session.
        refreshed.token = stored.token;
        refreshed.refreshToken = stored.refreshToken;
        try {
            // If saving fails, the session still holds the stored user, because it takes the
            // refreshed one only after this succeeds.
            refreshed = users_.update(refreshed);
        } catch (const StoreError& e) {
            emitStatus(SplashStatus::store_failure, UserMessage::forStoreError(e));
            co_return;
        }
        session_.updateUser(refreshed);
        auto navigating = navigateToMenu();
        co_await std::move(navigating);
        co_return;
    }
    const NetworkExceptions error = result.error();
    // An offline start waits twice, here and in navigateToMenu(): 500 + 500 ms after the request
    // has failed. A refreshed one waits 500 ms.
    co_await pauseFor(this, kWait);
    if (ticket.stale()) {
        co_return;
    }
    if (NetworkExceptions::isConnected(error)) {
        emitStatus(SplashStatus::show_warning_message, NetworkExceptions::getErrorMessage(error));
        co_return;
    }
    // The service could not be reached: start offline with the stored session.
    auto navigating = navigateToMenu();
    co_await std::move(navigating);
}

// Asks the session, not the store, so it judges the refreshed user after a success and the stored
// one offline.
bool SplashCubit::sessionIsComplete() const {
    const std::optional<User>& user = session_.state().user;
    return user && user->firstName && user->lastName;
}

QCoro::Task<void> SplashCubit::navigateToMenu() {
    const LoadTicket ticket(this);
    // The wait runs from here; what the screen does for the menu meanwhile is inside it.
    QCoro::Task<void> waiting = pauseFor(this, kWait);
    // Only a hint: the screen builds the menu on it without showing it. If that takes 200 ms,
    // about 300 ms of the wait remain.
    if (sessionIsComplete()) {
        emitStatus(SplashStatus::menu_ahead);
    }
    co_await std::move(waiting);
    if (ticket.stale()) {
        co_return;
    }
    // Asked again because the session may have changed during the wait; this answer decides, not
    // the hint above.
    emitStatus(sessionIsComplete() ? SplashStatus::navigate_to_menu
                                   : SplashStatus::navigate_to_update_profile);
}
