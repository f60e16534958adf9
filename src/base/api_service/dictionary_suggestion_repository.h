#pragma once

#include <QCoroTask>
#include <QList>

#include <optional>
#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"

#include "model/api_models/request/dictionary_suggestion_request.h"
#include "model/api_models/response/suggestions_paginated_response.h"
#include "model/dictionary_suggestion.h"

// Suggested word changes: sending them and listing the sent ones.
class DictionarySuggestionRepository {
  public:
    explicit DictionarySuggestionRepository(HttpClient& client) : client_(client) {}

    // POST dictionaries/suggestions/send with the requests as one JSON array, in list
    // order: answers the suggestions as the service recorded them.
    QCoro::Task<ApiResult<QList<DictionarySuggestion>>> sendDictionarySuggestions(
        QList<DictionarySuggestionRequest> requests);
    // GET nextUrl (a page's "next" as the service sent it), or the first page
    // dictionaries/suggestions/paginated. A full nextUrl off the service's scheme, host
    // and port is refused with unexpectedError, and nothing is sent.
    QCoro::Task<ApiResult<SuggestionsPaginatedResponse>> getMyDictionarySuggestions(
        std::optional<QString> nextUrl = std::nullopt);

  private:
    HttpClient& client_;
};
