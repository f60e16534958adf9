/*
 * Turns one page of suggestions into a record and back, with the links to its neighbours carried
 * as plain text. The entries of results are converted one level down, as DictionarySuggestion
 * records, so a change to that type's JSON shows up here too.
 */
#include "model/api_models/response/suggestions_paginated_response.h"

#include "model/json/json_read.h"

SuggestionsPaginatedResponse SuggestionsPaginatedResponse::fromJson(const QJsonObject& json) {
    using namespace Json;
    SuggestionsPaginatedResponse response;
    response.count = readInteger(json, QLatin1String("count"));
    response.next = readText(json, QLatin1String("next"));
    response.previous = readText(json, QLatin1String("previous"));
    response.results = readRecordList<DictionarySuggestion>(json, QLatin1String("results"));
    return response;
}

JsonObject SuggestionsPaginatedResponse::toJson() const {
    return {
        {QStringLiteral("count"), count},
        {QStringLiteral("next"), next},
        {QStringLiteral("previous"), previous},
        {QStringLiteral("results"), recordListOrNull(results)},
    };
}
