#include "app/setup_singletons.h"

#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "platform/desktop_preference_store.h"
#include "platform/file_picker.h"
#include "platform/file_secure_store.h"
#include "platform/network_image_cache.h"
#include "platform/push_identifier.h"
#include "platform/share_sheet.h"
#include "platform/url_launcher.h"
#include "utils/tips_utils.h"

void setupSingletons() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingleton<LoggedInUserCubit>(
        [] { return std::make_shared<LoggedInUserCubit>(); });

    registerPlatformServices();
}

void registerPlatformServices() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingleton<PreferenceStore>(
        [] { return std::make_shared<DesktopPreferenceStore>(); });
    locator.registerLazySingleton<PackageInfo>(
        [] { return std::make_shared<DesktopPackageInfo>(); });
    locator.registerLazySingleton<SecureStore>(
        [] { return std::make_shared<FileSecureStore>(FileSecureStore::defaultFolder()); });
    locator.registerLazySingleton<TipsUtils>(
        [] { return std::make_shared<TipsUtils>(sl<SecureStore>()); });
    locator.registerLazySingleton<FilePicker>([] { return std::make_shared<DesktopFilePicker>(); });
    locator.registerLazySingleton<ShareSheet>(
        [] { return std::make_shared<ClipboardShareSheet>(); });
    locator.registerLazySingleton<UrlLauncher>(
        [] { return std::make_shared<DesktopUrlLauncher>(); });
    locator.registerLazySingleton<PushIdentifier>(
        [] { return std::make_shared<DesktopPushIdentifier>(sl<PreferenceStore>()); });
    locator.registerLazySingleton<NetworkImageCache>(
        [] { return std::make_shared<NetworkImageCache>(); });
}
