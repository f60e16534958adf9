/*
 * Sends word suggestions in one batch and reads the sent ones back page by page. The position in
 * the pages stays with the caller, who passes it in as nextUrl.
 */
#include "api_service/dictionary_suggestion_repository.h"

#include "api_service/api_call.h"
#include "model/json/json_value.h"

QCoro::Task<ApiResult<QList<DictionarySuggestion>>>
DictionarySuggestionRepository::sendDictionarySuggestions(
    QList<DictionarySuggestionRequest> requests) {
    // An empty list still makes a request, with an empty array as its body.
    JsonArray body;
    for (const DictionarySuggestionRequest& request : requests) {
        body.append(request.toJson());
    }
    return ApiCall::run<QList<DictionarySuggestion>>(
        client_,
        HttpRequest::post(QStringLiteral("dictionaries/suggestions/send"), body.serialize()),
        ApiCall::readList<DictionarySuggestion>);
}

QCoro::Task<ApiResult<SuggestionsPaginatedResponse>>
DictionarySuggestionRepository::getMyDictionarySuggestions(std::optional<QString> nextUrl) {
    // Only an absent nextUrl selects the first page.
    const QString path = nextUrl ? *nextUrl : QStringLiteral("dictionaries/suggestions/paginated");
    return ApiCall::run<SuggestionsPaginatedResponse>(
        client_, HttpRequest::get(path), ApiCall::readObject<SuggestionsPaginatedResponse>);
}
