// The inbox answer: an array of messages.
#include "answer_fuzz.h"
#include "model/inbox_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return answer_fuzz::readAnswer(data, size, ApiCall::readList<InboxMessage>);
}
