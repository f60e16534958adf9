/*
 * Fills the registry with the program's long-lived objects: databases, repositories over the HTTP
 * client, jobs, word lists and platform services. What is registered is a factory, and a factory
 * fetches what it depends on with sl when it runs. KoloraApp::run calls setupSingletons before
 * initBoxStore, so registering must not itself need an open store. The platform services are
 * registered last, through a function that can also be called by itself.
 */
#include "app/setup_singletons.h"

#include <QDir>

#include "api_service/article_repository.h"
#include "api_service/auth_repository.h"
#include "api_service/category_repository.h"
#include "api_service/clients/api_client.h"
#include "api_service/comment_repository.h"
#include "api_service/dictionary_repository.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "api_service/inbox_message_repository.h"
#include "api_service/settings_repository.h"
#include "api_service/user_repository.h"
#include "core/app_settings.h"
#include "core/service_locator.h"
#include "database/app_config_database.h"
#include "database/category_database.h"
#include "database/comment_database.h"
#include "database/dictionary_suggestion_database.h"
#include "database/inbox_message_database.h"
#include "database/settings_database.h"
#include "database/user_database.h"
#include "database/word_mark_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/category_download_job.h"
#include "jobs/comment_job.h"
#include "jobs/profile_save_job.h"
#include "jobs/suggestion_send_job.h"
#include "page/inbox_list_page/inbox_list_cubit.h"
#include "platform/desktop_preference_store.h"
#include "platform/file_picker.h"
#include "platform/file_secure_store.h"
#include "platform/network_image_cache.h"
#include "platform/push_identifier.h"
#include "platform/share_sheet.h"
#include "platform/url_launcher.h"
#include "utils/tips_utils.h"

namespace {

// For types made without arguments. The type is its own key in the registry; one that stands
// behind an interface needs a registration of its own, as the platform services have.
template <class T>
void lazy(ServiceLocator& locator) {
    locator.registerLazySingleton<T>([] { return std::make_shared<T>(); });
}

// Every repository holds the one shared HTTP client.
template <class Repository>
void repository(ServiceLocator& locator) {
    // The client is fetched inside the factory, so registering a repository does not yet call
    // init().
    locator.registerLazySingleton<Repository>(
        [] { return std::make_shared<Repository>(sl<ApiClient>().init()); });
}

// The jobs: each owns a service call and the store steps after it, for the whole session.
void registerJobs(ServiceLocator& locator) {
    // The lookup controller listens to this same object for settled downloads. A second job made
    // outside the registry would save words without the index being renewed.
    locator.registerLazySingleton<CategoryDownloadJob>(
        [] { return std::make_shared<CategoryDownloadJob>(sl<DictionaryRepository>()); });
    // Gets the repository for the sending and the database for the store steps, both from the
    // registry, so the screens that use sl work on the same objects.
    locator.registerLazySingleton<SuggestionSendJob>([] {
        return std::make_shared<SuggestionSendJob>(sl<DictionarySuggestionRepository>(),
                                                   sl<DictionarySuggestionDatabase>());
    });
    // The cubit handed over is the one the session end handler clears, so a saved profile and a
    // refused token act on one signed-in user.
    locator.registerLazySingleton<ProfileSaveJob>([] {
        return std::make_shared<ProfileSaveJob>(sl<UserDatabase>(), sl<UserRepository>(),
                                                sl<LoggedInUserCubit>());
    });
    locator.registerLazySingleton<CommentJob>([] {
        return std::make_shared<CommentJob>(sl<CommentRepository>(), sl<CommentDatabase>(),
                                            sl<LoggedInUserCubit>());
    });
}

}  // namespace

// Each type is registered once here. LookupController adds GlobalShortcuts by itself later,
// because that object belongs to the controller and leaves the registry with it.
void setupSingletons() {
    ServiceLocator& locator = ServiceLocator::instance();
    lazy<LoggedInUserCubit>(locator);
    lazy<UserDatabase>(locator);
    lazy<CategoryDatabase>(locator);
    lazy<DictionarySuggestionDatabase>(locator);
    lazy<InboxMessageDatabase>(locator);
    lazy<CommentDatabase>(locator);
    lazy<ApiClient>(locator);
    repository<AuthRepository>(locator);
    repository<CategoryRepository>(locator);
    repository<CommentRepository>(locator);
    repository<ArticleRepository>(locator);
    repository<DictionaryRepository>(locator);
    repository<DictionarySuggestionRepository>(locator);
    repository<InboxMessageRepository>(locator);
    repository<UserRepository>(locator);
    // Written out because its constructor takes the inbox repository, which neither helper
    // template can pass.
    locator.registerLazySingleton<InboxListCubit>(
        [] { return std::make_shared<InboxListCubit>(sl<InboxMessageRepository>()); });
    lazy<SettingsDatabase>(locator);
    repository<SettingsRepository>(locator);
    lazy<AppConfigDatabase>(locator);
    registerJobs(locator);
    // This device's own lists of words, after everything the service shares.
    lazy<RecentWordsDatabase>(locator);
    // The popup is built from this list and the recent words, so both have to be registered before
    // LookupController is made.
    lazy<MarkedWordsDatabase>(locator);

    registerPlatformServices();
}

// Registers the desktop classes under the types the callers ask for, such as DesktopFilePicker
// under FilePicker. Another implementation can be put in by changing its factory alone, as long as
// the callers keep to the registered type.
void registerPlatformServices() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingleton<PreferenceStore>([] {
        // The settings are read when the store is made, so AppSettings::setCurrent has to come
        // before the first use. A root of /data/k gives /data/k/preferences.ini; an empty root
        // leaves the place to the store's own default.
        const QString root = AppSettings::current().userDataRoot;
        return root.isEmpty() ? std::make_shared<DesktopPreferenceStore>()
                              : std::make_shared<DesktopPreferenceStore>(
                                    QDir(root).filePath(QStringLiteral("preferences.ini")));
    });
    locator.registerLazySingleton<PackageInfo>(
        [] { return std::make_shared<DesktopPackageInfo>(); });
    // The default folder is likewise worked out inside the factory, not at registration.
    locator.registerLazySingleton<SecureStore>(
        [] { return std::make_shared<FileSecureStore>(FileSecureStore::defaultFolder()); });
    // Shares the one SecureStore of the registry instead of opening another on the same folder.
    locator.registerLazySingleton<TipsUtils>(
        [] { return std::make_shared<TipsUtils>(sl<SecureStore>()); });
    locator.registerLazySingleton<FilePicker>([] { return std::make_shared<DesktopFilePicker>(); });
    locator.registerLazySingleton<ShareSheet>(
        [] { return std::make_shared<ClipboardShareSheet>(); });
    locator.registerLazySingleton<UrlLauncher>(
        [] { return std::make_shared<DesktopUrlLauncher>(); });
    // Built on the registered PreferenceStore, so a userDataRoot in the settings applies to it as
    // well.
    locator.registerLazySingleton<PushIdentifier>(
        [] { return std::make_shared<DesktopPushIdentifier>(sl<PreferenceStore>()); });
    // One cache for the whole program, so the widgets that fetch it through sl share its pictures.
    locator.registerLazySingleton<NetworkImageCache>(
        [] { return std::make_shared<NetworkImageCache>(); });
}
