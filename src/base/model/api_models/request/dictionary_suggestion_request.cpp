/*
 * Copies out of a suggestion the fields that a send needs and writes them as one JSON object,
 * leaving the local number behind.
 */
#include "model/api_models/request/dictionary_suggestion_request.h"

DictionarySuggestionRequest DictionarySuggestionRequest::fromSuggestion(
    const DictionarySuggestion& suggestion) {
    DictionarySuggestionRequest request;
    request.dictionaryId = suggestion.dictionaryId;
    request.name = suggestion.name;
    request.description = suggestion.description;
    // The category may be missing, and then categoryId stays absent rather than being read through
    // an empty pointer.
    if (suggestion.category)
        request.categoryId = suggestion.category->id;
    request.actionType = suggestion.actionType;
    return request;
}

// All six keys are written whether or not their fields hold a value.
JsonObject DictionarySuggestionRequest::toJson() const {
    return {
        {QStringLiteral("dictionary_id"), dictionaryId},
        {QStringLiteral("name"), name},
        {QStringLiteral("normal_name"), nullptr},
        {QStringLiteral("description"), description},
        {QStringLiteral("category_id"), categoryId},
        {QStringLiteral("action_type"), actionType},
    };
}
