#include "database/box_store/repeated_texts.h"

#include <cstring>

namespace box_store {

namespace {

template <class Word>
Word wordAt(const std::uint8_t* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether `n` bytes at `a` and `b` are the same: a few word compares (the last ones
// overlapping the others) rather than a call to memcmp, for the short texts kept here.
bool sameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (wordAt<std::uint64_t>(a + i) != wordAt<std::uint64_t>(b + i)) {
                return false;
            }
        }
        return wordAt<std::uint64_t>(a + n - 8) == wordAt<std::uint64_t>(b + n - 8);
    }
    if (n >= 4) {
        return wordAt<std::uint32_t>(a) == wordAt<std::uint32_t>(b) &&
               wordAt<std::uint32_t>(a + n - 4) == wordAt<std::uint32_t>(b + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

const QString* RepeatedTexts::find(std::span<const std::uint8_t> bytes) const {
    if (bytes.size() > kLongest) {
        return nullptr;
    }
    const Entry& entry = byLength_[bytes.size()];
    if (!entry.used || !sameBytes(entry.bytes.data(), bytes.data(), bytes.size())) {
        return nullptr;
    }
    return &entry.text;
}

void RepeatedTexts::keep(std::span<const std::uint8_t> bytes, const QString& text) {
    if (bytes.size() > kLongest) {
        return;
    }
    Entry& entry = byLength_[bytes.size()];
    if (!bytes.empty()) {  // an empty text's bytes may be no pointer at all
        std::memcpy(entry.bytes.data(), bytes.data(), bytes.size());
    }
    entry.text = text;
    entry.used = true;
}

}  // namespace box_store
