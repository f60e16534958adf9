/*
 * Fetches the article list by handing one GET request and a list reader to ApiCall::run.
 */
#include "api_service/article_repository.h"

#include "api_service/api_call.h"

QCoro::Task<ApiResult<QList<Article>>> ArticleRepository::getArticles() {
    return ApiCall::run<QList<Article>>(client_, HttpRequest::get(QStringLiteral("books")),
                                        ApiCall::readList<Article>);
}
