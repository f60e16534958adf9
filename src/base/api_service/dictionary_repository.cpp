#include "api_service/dictionary_repository.h"

#include "api_service/api_call.h"

QCoro::Task<ApiResult<QList<Dictionary>>> DictionaryRepository::getDictionariesOfCategory(
    Category category) {
    const QString path =
        QStringLiteral("categories/%1/dictionaries").arg(ApiCall::idOrNull(category.id));
    // A category may hold a hundred thousand words: they are read off the event loop.
    return ApiCall::runReadingOffThread<QList<Dictionary>>(client_, HttpRequest::get(path),
                                                           ApiCall::readList<Dictionary>);
}
