#pragma once

#include <QCoroTask>
#include <chrono>

#include "core/coro.h"
#include "core/cubit.h"
#include "page/splash_screen_page/splash_state.h"

class AppConfigDatabase;
class LoggedInUserCubit;
class PackageInfo;
class PreferenceStore;
class ServiceLocator;
class UserDatabase;
class UserRepository;

// What the splash screen does at every start: notes the version that ran, puts the stored
// configuration in the registry, restores the stored session, refreshes the profile with the
// service and says where to go: sign-in, the profile form or the main menu.
class SplashCubit : public Cubit<SplashState> {
  public:
    // The wait before the splash gives way to the next page.
    static constexpr std::chrono::milliseconds kWait{500};
    static inline const QString kVersionKey = QStringLiteral("version_code");

    SplashCubit(PreferenceStore& preferences, PackageInfo& package, ServiceLocator& registry,
                AppConfigDatabase& configs, UserDatabase& users, UserRepository& repository,
                LoggedInUserCubit& session, QObject* parent = nullptr);
    // Built from the registry; none when the registry is not filled (a bare window).
    static SplashCubit* fromRegistry(QObject* parent);

    void start();
    void onRetryTap();

  private:
    QCoro::Task<void> navigationPage();
    QCoro::Task<void> navigateToMenu();
    void registerAppConfig();
    // The session holds a user with both names: the menu, not the profile form, is next.
    bool sessionIsComplete() const;
    void emitStatus(SplashStatus status, const QString& message = {});

    PreferenceStore& preferences_;
    PackageInfo& package_;
    ServiceLocator& registry_;
    AppConfigDatabase& configs_;
    UserDatabase& users_;
    UserRepository& repository_;
    LoggedInUserCubit& session_;
};
