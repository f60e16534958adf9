// A page of the user's sent suggestions: count, next and previous page, and the suggestions,
// each nesting users and a category.
#include "answer_fuzz.h"
#include "model/api_models/response/suggestions_paginated_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return answer_fuzz::readAnswer(data, size, ApiCall::readObject<SuggestionsPaginatedResponse>);
}
