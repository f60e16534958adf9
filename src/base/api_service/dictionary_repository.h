#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/category.h"
#include "model/dictionary.h"

// The words of the service.
class DictionaryRepository {
  public:
    explicit DictionaryRepository(HttpClient& client) : client_(client) {}

    // GET categories/{id}/dictionaries: every word of the category.
    QCoro::Task<ApiResult<QList<Dictionary>>> getDictionariesOfCategory(Category category);

  private:
    HttpClient& client_;
};
