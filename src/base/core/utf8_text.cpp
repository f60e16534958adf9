#include "core/utf8_text.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KOLORA_UTF8_SSE2 1
#endif

namespace utf8 {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

#if defined(KOLORA_UTF8_SSE2)
// Checks sixteen bytes at `p` (a character starts there) when they hold only ASCII and
// two-byte characters, the common case of Persian and English text: every continuation
// byte must follow a lead byte (0xC2-0xDF) and every lead byte be followed by one. Answers
// how many bytes were checked (16, or 15 when the last is a lead byte whose continuation
// lies beyond), 0 when other bytes are there (left to the byte-by-byte check), or -1 when
// the bytes are not well-formed.
int checkTwoByteBlock(const std::uint8_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned high = unsigned(_mm_movemask_epi8(v));
    if (high == 0) {
        return 16;
    }
    // As signed bytes: continuations 0x80-0xBF are -128..-65, leads 0xC2-0xDF -62..-33.
    const unsigned continuation =
        unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))));
    const unsigned lead = unsigned(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)))));
    if ((high & ~continuation & ~lead) != 0) {
        return 0;
    }
    const bool leadLast = (lead & 0x8000u) != 0;
    if (continuation != ((lead << 1) & 0xFFFFu)) {
        return -1;
    }
    return leadLast ? 15 : 16;
}
#endif

// Walks well-formed UTF-8 in one pass: checks it and, with `kWrite`, converts it into `out`
// (room for bytes.size() units). The number of units (written or not), or -1 when the bytes
// are not well-formed.
template <bool kWrite>
std::ptrdiff_t checkedWalk(std::span<const std::uint8_t> bytes, char16_t* out) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    std::ptrdiff_t units = 0;
    auto put = [&](char16_t unit) {
        if constexpr (kWrite) {
            out[units] = unit;
        }
        ++units;
    };
    std::size_t i = 0;
#if defined(KOLORA_UTF8_SSE2)
    std::size_t byteByByteUntil = 0;
#endif
    while (i < n) {
#if defined(KOLORA_UTF8_SSE2)
        // Only checking: sixteen bytes at once where they allow it; the last few of a text
        // (most texts are short) padded with ASCII zeros to sixteen.
        if (!kWrite && i >= byteByByteUntil) {
            if (n - i < 16) {
                alignas(16) std::uint8_t last[16] = {};
                std::memcpy(last, p + i, n - i);
                // A lead byte last in the text has its continuation missing, and meets a zero.
                const int checked = checkTwoByteBlock(last);
                if (checked < 0) {
                    return -1;
                }
                if (checked > 0) {
                    return units;
                }
                byteByByteUntil = n;
            }
        }
        if (!kWrite && i >= byteByByteUntil && n - i >= 16) {
            const int checked = checkTwoByteBlock(p + i);
            if (checked < 0) {
                return -1;
            }
            if (checked > 0) {
                i += std::size_t(checked);
                continue;
            }
            // Three- or four-byte characters (or bad bytes) in this block: byte by byte.
            byteByByteUntil = i + 16;
        }
#endif
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            put(b);
            ++i;
            // Runs of ASCII (spaces, digits, Latin names), eight bytes at a time.
            while (n - i >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, 8);
                if (word & kHighBits) {
                    break;
                }
                for (int k = 0; k < 8; ++k) {
                    put(p[i + k]);
                }
                i += 8;
            }
        } else if (b >= 0xC2 && b <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
            if (n - i < 2 || !isContinuation(p[i + 1])) {
                return -1;
            }
            put(char16_t((b & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu)));
            i += 2;
        } else if ((b & 0xF0) == 0xE0) {
            if (n - i < 3 || !isContinuation(p[i + 1]) || !isContinuation(p[i + 2])) {
                return -1;
            }
            const std::uint32_t cp =
                (b & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                return -1;
            }
            put(char16_t(cp));
            i += 3;
        } else if ((b & 0xF8) == 0xF0) {
            if (n - i < 4 || !isContinuation(p[i + 1]) || !isContinuation(p[i + 2]) ||
                !isContinuation(p[i + 3])) {
                return -1;
            }
            const std::uint32_t cp = (b & 0x07u) << 18 | (p[i + 1] & 0x3Fu) << 12 |
                                     (p[i + 2] & 0x3Fu) << 6 | (p[i + 3] & 0x3Fu);
            if (cp < 0x10000 || cp > 0x10FFFF) {
                return -1;
            }
            put(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            put(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            i += 4;
        } else {
            return -1;
        }
    }
    return units;
}

std::ptrdiff_t checkedConvert(std::span<const std::uint8_t> bytes, char16_t* out) {
    return checkedWalk<true>(bytes, out);
}

}  // namespace

// Texts up to this many bytes are converted through a buffer on the stack and copied into a
// string of their exact length; longer ones into a string of the largest length, shortened
// after. (Not a buffer kept by the thread: with MinGW a thread_local object's destructor runs
// after the thread's storage is freed, which damaged the heap of every worker that ended.)
constexpr std::size_t kScratchBytes = 4 * 1024;

bool isValid(std::span<const std::uint8_t> bytes) {
    return checkedWalk<false>(bytes, nullptr) >= 0;
}

std::optional<QString> decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return QStringLiteral("");  // empty, not null, as QString::fromUtf8 gives it
    }
    if (bytes.size() <= kScratchBytes) {
        char16_t scratch[kScratchBytes];
        const std::ptrdiff_t units = checkedConvert(bytes, scratch);
        if (units < 0) {
            return std::nullopt;
        }
        return QString(reinterpret_cast<const QChar*>(scratch), qsizetype(units));
    }
    // UTF-8 never takes fewer bytes than UTF-16 units.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    const std::ptrdiff_t units = checkedConvert(bytes, reinterpret_cast<char16_t*>(text.data()));
    if (units < 0) {
        return std::nullopt;
    }
    text.truncate(qsizetype(units));
    text.squeeze();
    return text;
}

}  // namespace utf8
