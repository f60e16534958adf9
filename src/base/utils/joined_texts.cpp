#include "utils/joined_texts.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "core/large_pages.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KOLORA_JOINED_TEXTS_SSE2 1
#endif

namespace Utils {

namespace {

#ifdef KOLORA_JOINED_TEXTS_SSE2
// Eight starting places are tried at once: their first units against the query's first
// unit and the units m - 1 further on against its last; only where both agree are the
// units between compared. Over a long text that rarely holds the query this runs near
// the speed of reading memory; a skip table (QStringMatcher) skips little on a query of
// two or three units.
qsizetype indexOfSse2(QStringView text, QStringView query, qsizetype from) {
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* q = reinterpret_cast<const char16_t*>(query.utf16());
    const qsizetype n = text.size();
    const qsizetype m = query.size();
    const __m128i first = _mm_set1_epi16(static_cast<short>(q[0]));
    const __m128i last = _mm_set1_epi16(static_cast<short>(q[m - 1]));
    qsizetype i = from;
    for (; i + m - 1 + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
        // Two mask bits per place.
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            const qsizetype at = i + bit / 2;
            if (std::equal(q + 1, q + m - 1, s + at + 1)) {
                return at;
            }
            mask &= ~(3u << bit);
        }
    }
    for (; i + m <= n; ++i) {
        if (s[i] == q[0] && std::equal(q + 1, q + m, s + i + 1)) {
            return i;
        }
    }
    return -1;
}
#endif

// The end of the text holding `at`: the first end past it, looking from `from` on. The
// hit is most often in the text the search began in or one soon after, so ends are
// tried at strides doubling from `from` before a binary search between the last two.
template <class It>
It endOfTextHolding(It from, It last, qsizetype at) {
    std::ptrdiff_t stride = 1;
    It low = from;
    while (last - low > stride && *(low + stride - 1) <= at) {
        low += stride;
        stride *= 2;
    }
    return std::upper_bound(low, std::min(low + stride, last), at);
}

}  // namespace

qsizetype indexOfFrom(QStringView text, QStringView query, qsizetype from) {
    if (query.size() == 1) {
        return text.indexOf(query.front(), from);
    }
#ifdef KOLORA_JOINED_TEXTS_SSE2
    return indexOfSse2(text, query, from);
#else
    return text.indexOf(query, from);
#endif
}

QStringView JoinedTexts::at(qsizetype position) const {
    const auto i = static_cast<std::size_t>(position);
    return QStringView(text_).sliced(offsets_[i], offsets_[i + 1] - offsets_[i]);
}

void JoinedTexts::reserve(qsizetype count, qsizetype length) {
    offsets_.reserve(offsets_.size() + static_cast<std::size_t>(count));
    text_.reserve(text_.size() + length);
    // Over 200,000 descriptions that halves the time to lay them end to end, and a search
    // reading the whole text goes faster.
    LargePages::advise(text_.data(), std::size_t(text_.capacity()) * sizeof(QChar));
}

void JoinedTexts::squeeze() {
    text_.squeeze();
    offsets_.shrink_to_fit();
}

void JoinedTexts::append(QStringView text) {
    text_.append(text);
    offsets_.push_back(text_.size());
}

void JoinedTexts::replace(qsizetype position, QStringView text) {
    const auto i = static_cast<std::size_t>(position);
    const qsizetype start = offsets_[i];
    const qsizetype oldLength = offsets_[i + 1] - start;
    text_.replace(start, oldLength, text.data(), text.size());
    const qsizetype delta = text.size() - oldLength;
    if (delta != 0) {
        for (std::size_t k = i + 1; k < offsets_.size(); ++k) {
            offsets_[k] += delta;
        }
    }
}

void JoinedTexts::remove(const QList<qsizetype>& positions) {
    if (positions.isEmpty()) {
        return;
    }
    // Kept texts move down in place, in order; nothing is copied twice.
    char16_t* s = reinterpret_cast<char16_t*>(text_.data());
    std::size_t keptCount = 0;
    qsizetype keptEnd = 0;
    auto removed = positions.cbegin();
    for (qsizetype i = 0; i < size(); ++i) {
        while (removed != positions.cend() && *removed < i) {
            ++removed;  // a position named twice
        }
        if (removed != positions.cend() && *removed == i) {
            continue;
        }
        const auto k = static_cast<std::size_t>(i);
        const qsizetype start = offsets_[k];
        const qsizetype end = offsets_[k + 1];
        std::copy(s + start, s + end, s + keptEnd);
        keptEnd += end - start;
        offsets_[++keptCount] = keptEnd;
    }
    offsets_.resize(keptCount + 1);
    text_.truncate(keptEnd);
}

QList<qsizetype> JoinedTexts::containing(QStringView query) const {
    QList<qsizetype> found;
    if (query.isEmpty()) {
        found.resize(size());
        std::iota(found.begin(), found.end(), qsizetype(0));
        return found;
    }
    const QStringView all(text_);
    auto next = offsets_.cbegin() + 1;  // the end of the text the search is in
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype hit = indexOfFrom(all, query, from);
        if (hit < 0) {
            break;
        }
        next = endOfTextHolding(next, offsets_.cend(), hit);
        const qsizetype end = *next;
        if (hit + query.size() <= end) {
            found.append(next - offsets_.cbegin() - 1);
        }
        // A later hit inside the same text would run over its end as well.
        from = end;
    }
    return found;
}

qsizetype JoinedTexts::bytesHeld() const {
    return text_.capacity() * qsizetype(sizeof(QChar)) +
           qsizetype(offsets_.capacity() * sizeof(qsizetype));
}

}  // namespace Utils
