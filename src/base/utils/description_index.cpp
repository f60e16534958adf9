#include "utils/description_index.h"

#include "utils/normalize.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace Utils {

namespace {

// Asks for the memory at `address` to be read into the cache ahead of its use.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    (void)address;
#endif
}

// The description normalized, and as stored where that differs (else null).
struct Forms {
    QString normalized;
    QString stored;

    explicit Forms(const std::optional<QString>& description) {
        if (!description) {
            return;
        }
        normalized = normalize(*description);
        if (normalized != *description) {
            stored = *description;
        }
    }
};

}  // namespace

DescriptionIndex::DescriptionIndex(const QList<Dictionary>& words) {
    qsizetype length = 0;
    for (const Dictionary& word : words) {
        length += word.description ? word.description->size() : 0;
    }
    normalized_.reserve(words.size(), length);
    stored_.reserve(static_cast<std::size_t>(words.size()));
    for (const Dictionary& word : words) {
        Forms forms(word.description);
        normalized_.append(forms.normalized);
        stored_.push_back(std::move(forms.stored));
    }
    normalized_.squeeze();
}

QList<qsizetype> DescriptionIndex::matching(const QString& query) const {
    if (query.isEmpty()) {
        return {};
    }
    if (isNormalized(query)) {
        return normalized_.containing(query);
    }
    // The stored texts lie apart in memory, each where the list made it: the start of
    // those a few words on is asked for while this one is searched.
    constexpr std::size_t kAhead = 8;
    QList<qsizetype> found;
    for (std::size_t i = 0; i < stored_.size(); ++i) {
        if (i + kAhead < stored_.size()) {
            const QChar* ahead = stored_[i + kAhead].constData();
            prefetch(ahead);
            prefetch(ahead + 32);
        }
        const QString& stored = stored_[i];
        if (stored.size() >= query.size() && indexOfFrom(stored, query, 0) >= 0) {
            found.append(qsizetype(i));
        }
    }
    return found;
}

void DescriptionIndex::setDescription(qsizetype position,
                                      const std::optional<QString>& description) {
    Forms forms(description);
    normalized_.replace(position, forms.normalized);
    stored_[static_cast<std::size_t>(position)] = std::move(forms.stored);
}

void DescriptionIndex::remove(const QList<qsizetype>& positions) {
    normalized_.remove(positions);
    removePositions(stored_, positions);
}

qsizetype DescriptionIndex::bytesHeld() const {
    return normalized_.bytesHeld() + qsizetype(stored_.capacity() * sizeof(QString));
}

}  // namespace Utils
