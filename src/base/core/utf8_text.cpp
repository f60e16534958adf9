#include "core/utf8_text.h"

#include <cstring>

#include "core/utf8_text_paths.h"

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

// Walks well-formed UTF-8 in one pass: checks it and, with `kWrite`, converts it into `out`
// (room for `room` units). The number of units (written or not), or -1 when the bytes are
// not well-formed or need more room.
template <bool kWrite>
std::ptrdiff_t checkedWalk(std::span<const std::uint8_t> bytes, char16_t* out, std::size_t room) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t units = 0;
    auto put = [&](char16_t unit) {
        if constexpr (kWrite) {
            if (units == room) {
                return false;
            }
            out[units] = unit;
        }
        ++units;
        return true;
    };
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            if (!put(b)) {
                return -1;
            }
            ++i;
            // Runs of ASCII (spaces, digits, Latin names), eight bytes at a time.
            while (n - i >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, 8);
                if (word & kHighBits) {
                    break;
                }
                for (int k = 0; k < 8; ++k) {
                    if (!put(p[i + k])) {
                        return -1;
                    }
                }
                i += 8;
            }
        } else if (b >= 0xC2 && b <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
            if (n - i < 2 || !isContinuation(p[i + 1])) {
                return -1;
            }
            if (!put(char16_t((b & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu)))) {
                return -1;
            }
            i += 2;
        } else {
            char16_t longUnits[2];
            int unitCount = 0;
            const int taken = detail::convertLong(p + i, n - i, longUnits, unitCount);
            if (taken == 0) {
                return -1;
            }
            for (int k = 0; k < unitCount; ++k) {
                if (!put(longUnits[k])) {
                    return -1;
                }
            }
            i += std::size_t(taken);
        }
    }
    return std::ptrdiff_t(units);
}

// Texts up to this many bytes are converted on the stack (UTF-8 never takes fewer bytes than
// UTF-16 units).
constexpr std::size_t kScratchUnits = 4 * 1024;

detail::Path fastestPath() {
    static const detail::Path path =
        detail::available(detail::Path::blocks) ? detail::Path::blocks : detail::Path::byteByByte;
    return path;
}

}  // namespace

namespace detail {

bool available(Path path) {
    switch (path) {
        case Path::byteByByte:
            return true;
        case Path::blocks:
#if defined(KOLORA_UTF8_BLOCKS)
            __builtin_cpu_init();
            return __builtin_cpu_supports("ssse3");
#else
            return false;
#endif
    }
    return false;
}

std::size_t countUnits(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t units = 0;
    std::size_t i = 0;
#if defined(KOLORA_UTF8_SSE2)
    // Each byte's share (0 for a continuation, 2 for a four-byte lead, else 1) summed in byte
    // lanes, which hold the sums of up to 127 blocks.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    while (n - i >= 16) {
        __m128i sums = zero;
        for (int block = 0; block < 127 && n - i >= 16; ++block, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i continuation = _mm_cmplt_epi8(v, _mm_set1_epi8(-64));
            const __m128i fourByteLead =
                _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(char(0xF0))), v);
            sums = _mm_add_epi8(sums, _mm_sub_epi8(_mm_add_epi8(one, continuation), fourByteLead));
        }
        const __m128i halves = _mm_sad_epu8(sums, zero);
        units += std::size_t(_mm_cvtsi128_si32(halves)) +
                 std::size_t(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    }
#endif
    for (; i < n; ++i) {
        units += isContinuation(p[i]) ? 0 : (p[i] >= 0xF0 ? 2 : 1);
    }
    return units;
}

bool check(Path path, std::span<const std::uint8_t> bytes) {
#if defined(KOLORA_UTF8_BLOCKS)
    if (path == Path::blocks) {
        return checkBlocks(bytes.data(), bytes.size());
    }
#endif
    (void)path;
    return checkedWalk<false>(bytes, nullptr, 0) >= 0;
}

std::ptrdiff_t convert(Path path, std::span<const std::uint8_t> bytes, char16_t* out,
                       std::size_t room) {
#if defined(KOLORA_UTF8_BLOCKS)
    if (path == Path::blocks) {
        return convertBlocks(bytes.data(), bytes.size(), out, room);
    }
#endif
    (void)path;
    return checkedWalk<true>(bytes, out, room);
}

std::optional<QString> decodeWith(Path path, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return QStringLiteral("");  // empty, not null, as QString::fromUtf8 gives it
    }
    // Short texts (nearly all) through a buffer on the stack, copied into a string of their
    // length. (Not a buffer kept by the thread: with MinGW a thread_local object's destructor
    // runs after the thread's storage is freed, which damaged the heap of every worker that
    // ended.)
    if (bytes.size() <= kScratchUnits) {
        // Room for eight units more, which the blocks write without checking.
        char16_t scratch[kScratchUnits + 8];
        const std::ptrdiff_t units = convert(path, bytes, scratch, std::size(scratch));
        if (units < 0) {
            return std::nullopt;
        }
        return QString(reinterpret_cast<const QChar*>(scratch), qsizetype(units));
    }
    // Longer ones counted first and converted straight into a string of their length, which
    // well-formed bytes fill exactly.
    const std::size_t length = countUnits(bytes);
    QString text(qsizetype(length), Qt::Uninitialized);
    const std::ptrdiff_t units =
        convert(path, bytes, reinterpret_cast<char16_t*>(text.data()), length);
    if (units < 0 || std::size_t(units) != length) {
        return std::nullopt;
    }
    return text;
}

}  // namespace detail

bool isValid(std::span<const std::uint8_t> bytes) {
#if defined(KOLORA_UTF8_BLOCKS)
    return detail::check(detail::Path::blocks, bytes);
#else
    return detail::check(detail::Path::byteByByte, bytes);
#endif
}

std::optional<QString> decode(std::span<const std::uint8_t> bytes) {
    return detail::decodeWith(fastestPath(), bytes);
}

std::ptrdiff_t convertInto(std::span<const std::uint8_t> bytes, char16_t* out) {
    return detail::convert(fastestPath(), bytes, out, bytes.size() + kConvertSlack);
}

}  // namespace utf8
