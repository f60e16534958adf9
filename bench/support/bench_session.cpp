/*
 * Brings up the development service and a signed-in user for benchmarks that talk to it. A failed
 * start ends early, before anything is registered; otherwise the process is pointed at the
 * service, the registry is filled, and the token from signing in is put into the registered user
 * state and returned.
 */
#include "support/bench_session.h"

#include <memory>

#include "api_service/dictionary_repository.h"
#include "api_service/register_api_services.h"
#include "core/service_locator.h"
#include "database/category_database.h"
#include "database/dictionary_suggestion_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/category_download_job.h"
#include "support/dev_service_process.h"

namespace bench {

QString startSignedInSession(DevServiceProcess& service, const QStringList& arguments) {
    DevServiceProcess::Options options;
    options.extraArguments = arguments;
    if (!service.start(options)) {
        qCritical("development service: %s", qPrintable(service.errorString()));
        return {};
    }
    service.useForThisProcess();
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerSingleton(std::make_shared<LoggedInUserCubit>());
    registerApiServices();
    locator.registerLazySingleton<CategoryDatabase>(
        [] { return std::make_shared<CategoryDatabase>(); });
    locator.registerLazySingleton<DictionarySuggestionDatabase>(
        [] { return std::make_shared<DictionarySuggestionDatabase>(); });
    // The repository is looked up inside the factory, so DictionaryRepository must be registered
    // by the time the factory runs.
    locator.registerLazySingleton<CategoryDownloadJob>(
        [] { return std::make_shared<CategoryDownloadJob>(sl<DictionaryRepository>()); });
    User user;
    user.token = service.signIn(QStringLiteral("09120000000"));
    // Needs the LoggedInUserCubit registered above; the token goes in here so that code reading
    // the user state finds a signed-in user.
    sl<LoggedInUserCubit>().updateUser(user);
    return *user.token;
}

}  // namespace bench
