#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "model/dictionary_suggestion.h"
#include "model/json/json_value.h"

// One page of the user's sent suggestions.
struct SuggestionsPaginatedResponse {
    std::optional<qint64> count;      // total number of suggestions
    std::optional<QString> next;      // next page's address; absent on the last page
    std::optional<QString> previous;  // previous page's address
    // The page's suggestions: an empty list for an empty array, absent when missing.
    std::optional<QList<DictionarySuggestion>> results;

    static SuggestionsPaginatedResponse fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
