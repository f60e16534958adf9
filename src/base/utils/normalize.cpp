#include "utils/normalize.h"

#include <algorithm>

namespace Utils {

namespace {

constexpr char16_t kFathatan = 0x064B;
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kDamma = 0x064F;
constexpr char16_t kKasra = 0x0650;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kHamza = 0x0621;

// Removed by steps 1, 2, 3 and 5. They go before the kasra pairs are removed, so two
// kasras with only these between them count as a pair.
constexpr bool isMarkRemovedBeforeKasraPairs(char16_t c) {
    return c == kFathatan || c == kFatha || c == kDamma || c == kShadda;
}

// The one-for-one replacements (steps 4, 7, 9, 10, 11, 12), or 0 for none. No
// replacement produces a character that a later step changes, so one lookup per
// character gives the result of all of them.
constexpr char16_t replacementOf(char16_t c) {
    switch (c) {
        case 0x0626:  // yeh with hamza above
        case 0x064A:  // Arabic yeh
            return 0x06CC;
        case 0x0622:  // alef with madda above
            return 0x0627;
        case 0x0629:  // teh marbuta
            return 0x0647;
        case 0x0624:  // waw with hamza above
            return 0x0648;
        case 0x0643:  // Arabic kaf
            return 0x06A9;
        default:
            return 0;
    }
}

// All characters the steps touch lie in U+0621..U+0651.
constexpr bool mayChange(char16_t c) {
    return c >= 0x0621 && c <= 0x0651;
}

// Index of the first character that the normalization changes, or -1. A kasra counts
// as changed only when another kasra directly follows it; a kasra followed by a
// removed mark is found at that mark.
qsizetype firstChange(const char16_t* s, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (!mayChange(c))
            continue;
        if (c == kKasra) {
            if (i + 1 < n && s[i + 1] == kKasra)
                return i;
            continue;
        }
        if (isMarkRemovedBeforeKasraPairs(c) || c == kHamza || replacementOf(c) != 0)
            return i;
    }
    return -1;
}

}  // namespace

bool isNormalized(QStringView text) {
    return firstChange(reinterpret_cast<const char16_t*>(text.utf16()), text.size()) < 0;
}

QString normalize(const QString& text) {
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qsizetype start = firstChange(s, n);
    if (start < 0)
        return text;
    // The unchanged prefix may end in kasras that belong to the run at `start`
    // (kasra, fatha, kasra); begin the run over from its first kasra.
    while (start > 0 && s[start - 1] == kKasra)
        --start;

    QString result(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    std::copy(s, s + start, out);
    qsizetype length = start;

    // Kasras of the current run (kasras separated only by steps 1-5 marks): pairs go,
    // so only the parity matters. The run ends at any other character.
    bool oddKasra = false;
    for (qsizetype i = start; i < n; ++i) {
        const char16_t c = s[i];
        if (c == kKasra) {
            oddKasra = !oddKasra;
            continue;
        }
        if (isMarkRemovedBeforeKasraPairs(c))
            continue;
        if (oddKasra) {
            out[length++] = kKasra;
            oddKasra = false;
        }
        if (c == kHamza)
            continue;
        const char16_t replacement = replacementOf(c);
        out[length++] = replacement != 0 ? replacement : c;
    }
    if (oddKasra)
        out[length++] = kKasra;
    result.truncate(length);
    return result;
}

}  // namespace Utils
