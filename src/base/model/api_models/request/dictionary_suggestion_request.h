#pragma once

#include <QString>
#include <optional>

#include "model/dictionary_suggestion.h"
#include "model/json/json_value.h"

// One element of the body that sends suggestions. Written only.
struct DictionarySuggestionRequest {
    std::optional<qint64> dictionaryId;  // dictionary_id
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<qint64> categoryId;   // category_id: the id of the suggestion's category
    std::optional<QString> actionType;  // action_type: the action label

    static DictionarySuggestionRequest fromSuggestion(const DictionarySuggestion& suggestion);

    // dictionary_id, name, normal_name (always null), description, category_id, action_type.
    JsonObject toJson() const;
};
