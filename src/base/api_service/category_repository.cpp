/*
 * Fetches the word categories by handing one GET request and a list reader to ApiCall::run.
 */
#include "api_service/category_repository.h"

#include "api_service/api_call.h"

QCoro::Task<ApiResult<QList<Category>>> CategoryRepository::getCategories() {
    return ApiCall::run<QList<Category>>(client_, HttpRequest::get(QStringLiteral("categories")),
                                         ApiCall::readList<Category>);
}
