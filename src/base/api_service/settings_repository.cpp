/*
 * Fetches the service's settings as a list with one GET, keeping nothing between calls.
 */
#include "api_service/settings_repository.h"

#include "api_service/api_call.h"

QCoro::Task<ApiResult<QList<Settings>>> SettingsRepository::getSettings() {
    return ApiCall::run<QList<Settings>>(client_, HttpRequest::get(QStringLiteral("settings")),
                                         ApiCall::readList<Settings>);
}
