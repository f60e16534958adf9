#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/settings.h"

// The service's general settings (the about-us text).
class SettingsRepository {
  public:
    explicit SettingsRepository(HttpClient& client) : client_(client) {}

    // GET settings.
    QCoro::Task<ApiResult<QList<Settings>>> getSettings();

  private:
    HttpClient& client_;
};
