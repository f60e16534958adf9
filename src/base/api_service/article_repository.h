#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/article.h"

// Scientific articles (the service calls them books).
class ArticleRepository {
  public:
    explicit ArticleRepository(HttpClient& client) : client_(client) {}

    // GET books.
    QCoro::Task<ApiResult<QList<Article>>> getArticles();

  private:
    HttpClient& client_;
};
