/*
 * Offers the category list as an awaitable task over a borrowed HTTP client.
 */
#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/category.h"

// The service's word categories.
class CategoryRepository {
  public:
    explicit CategoryRepository(HttpClient& client) : client_(client) {}

    // GET categories: every category.
    QCoro::Task<ApiResult<QList<Category>>> getCategories();

  private:
    // Not owned: the client must outlive this repository.
    HttpClient& client_;
};
