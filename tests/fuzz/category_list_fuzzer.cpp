// The categories answer: an array of categories, each nesting its parents.
#include "answer_fuzz.h"
#include "model/category.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return answer_fuzz::readAnswer(data, size, ApiCall::readList<Category>);
}
