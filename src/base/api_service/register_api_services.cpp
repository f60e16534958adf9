/*
 * Tells the ServiceLocator how to build the shared ApiClient and each repository on top of it.
 * Only factories are stored here; a repository's factory looks up ApiClient when it runs, which is
 * why nothing connects at registration.
 */
#include "api_service/register_api_services.h"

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
#include "core/service_locator.h"

namespace {

// The factory calls init() anew for each repository type, so init() must bear repeated calls. A
// repository such as CommentRepository keeps only a reference to the client it is given, so that
// client has to outlive it.
template <class Repository>
void registerRepository(ServiceLocator& locator) {
    locator.registerLazySingleton<Repository>(
        [] { return std::make_shared<Repository>(sl<ApiClient>().init()); });
}

}  // namespace

void registerApiServices() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingleton<ApiClient>([] { return std::make_shared<ApiClient>(); });
    registerRepository<AuthRepository>(locator);
    registerRepository<UserRepository>(locator);
    registerRepository<CategoryRepository>(locator);
    registerRepository<DictionaryRepository>(locator);
    registerRepository<CommentRepository>(locator);
    registerRepository<DictionarySuggestionRepository>(locator);
    registerRepository<InboxMessageRepository>(locator);
    registerRepository<ArticleRepository>(locator);
    registerRepository<SettingsRepository>(locator);
}
