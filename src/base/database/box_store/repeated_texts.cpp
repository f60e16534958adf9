#include "database/box_store/repeated_texts.h"

#include <cstring>

namespace box_store {

const QString* RepeatedTexts::find(std::span<const std::uint8_t> bytes) const {
    if (bytes.size() > kLongest) {
        return nullptr;
    }
    const Entry& entry = byLength_[bytes.size()];
    if (!entry.used || std::memcmp(entry.bytes.data(), bytes.data(), bytes.size()) != 0) {
        return nullptr;
    }
    return &entry.text;
}

void RepeatedTexts::keep(std::span<const std::uint8_t> bytes, const QString& text) {
    if (bytes.size() > kLongest) {
        return;
    }
    Entry& entry = byLength_[bytes.size()];
    std::memcpy(entry.bytes.data(), bytes.data(), bytes.size());
    entry.text = text;
    entry.used = true;
}

}  // namespace box_store
