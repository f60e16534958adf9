// Checking and conversion sixteen bytes at a time, for text of ASCII and two-byte characters
// (Persian with spaces, digits and Latin names, and dates): each block is checked as a whole
// and, converting, its characters' units formed side by side and moved together with a byte
// shuffle (SSSE3, chosen when the processor has it). Three- and four-byte characters are taken
// one by one where they stand.
#include "core/utf8_text_paths.h"

#if defined(KOLORA_UTF8_BLOCKS)

#include <emmintrin.h>
#include <tmmintrin.h>

#include <array>
#include <cstring>

namespace utf8::detail {

namespace {

// What each byte of a block is, a bit per byte (bit 0 the first).
struct BlockKinds {
    unsigned high;          // 0x80-0xFF
    unsigned continuation;  // 0x80-0xBF
    unsigned lead;          // 0xC2-0xDF, a two-byte character's first byte
    unsigned other;         // the rest of the high bytes: longer characters' first bytes, or bad
    __m128i leadBytes;      // the lead bytes as 0xFF, others 0
};

inline BlockKinds kindsOf(__m128i v, unsigned high) {
    // As signed bytes: continuations 0x80-0xBF are -128..-65, leads 0xC2-0xDF -62..-33.
    const unsigned continuation =
        unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))));
    const __m128i leadBytes =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)));
    const unsigned lead = unsigned(_mm_movemask_epi8(leadBytes));
    return {high, continuation, lead, high & ~continuation & ~lead, leadBytes};
}

// The sixteen bytes from `i`, or the last few of the text followed by zeros: a lead byte last
// in the text meets a zero where its continuation should be.
inline __m128i blockAt(const std::uint8_t* p, std::size_t n, std::size_t i) {
    return n - i >= 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))
                       : loadLast({p, n}, p + i, n - i);
}

// Whether every continuation byte follows a lead byte and every lead byte is followed by
// one, in the bytes `checked` (a bit per byte) of a block whose first byte continues a lead
// byte before it when `carried` is 1.
inline bool pairsMatch(const BlockKinds& kinds, unsigned carried, unsigned checked) {
    return (((kinds.lead << 1 | carried) ^ kinds.continuation) & checked) == 0;
}

// For each choice of 16-bit lanes of eight (a bit per lane), the byte shuffle that moves the
// chosen lanes to the front in their order.
struct LaneShuffle {
    alignas(16) std::uint8_t bytes[16];
};

constexpr std::array<LaneShuffle, 256> makeLaneShuffles() {
    std::array<LaneShuffle, 256> shuffles{};
    for (unsigned chosen = 0; chosen < 256; ++chosen) {
        unsigned to = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if (chosen >> lane & 1u) {
                shuffles[chosen].bytes[to++] = std::uint8_t(2 * lane);
                shuffles[chosen].bytes[to++] = std::uint8_t(2 * lane + 1);
            }
        }
        while (to < 16) {
            shuffles[chosen].bytes[to++] = 0x80;  // a zero byte
        }
    }
    return shuffles;
}

constexpr std::array<std::uint8_t, 256> makeLaneCounts() {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned chosen = 0; chosen < 256; ++chosen) {
        for (unsigned lane = 0; lane < 8; ++lane) {
            counts[chosen] = std::uint8_t(counts[chosen] + (chosen >> lane & 1u));
        }
    }
    return counts;
}

constexpr std::array<LaneShuffle, 256> kLaneShuffles = makeLaneShuffles();
constexpr std::array<std::uint8_t, 256> kLaneCounts = makeLaneCounts();

// The units of the characters that would start at each byte, low bytes and high bytes: the
// byte itself for ASCII, the lead byte's five bits and the next byte's six for a two-byte
// character. (Continuation bytes give values never chosen.)
struct UnitBytes {
    __m128i low;
    __m128i high;
};

inline UnitBytes unitBytesAt(__m128i bytes, __m128i nextBytes, __m128i lead) {
    // The shifts are of 16-bit lanes, masked so that no bit crosses into the next byte.
    const __m128i twoByteLow =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(bytes, _mm_set1_epi8(0x03)), 6),
                     _mm_and_si128(nextBytes, _mm_set1_epi8(0x3F)));
    const __m128i twoByteHigh = _mm_srli_epi16(_mm_and_si128(bytes, _mm_set1_epi8(0x1C)), 2);
    return {_mm_or_si128(_mm_and_si128(lead, twoByteLow), _mm_andnot_si128(lead, bytes)),
            _mm_and_si128(lead, twoByteHigh)};
}

}  // namespace

bool checkBlocks(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    unsigned carried = 0;  // whether the block before ended with a lead byte
    while (i < n) {
        const __m128i v = blockAt(p, n, i);
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        if (high == 0) {
            if (carried) {
                return false;
            }
            i += 16;
            continue;
        }
        const BlockKinds kinds = kindsOf(v, high);
        if (kinds.other == 0) {
            if (!pairsMatch(kinds, carried, 0xFFFFu)) {
                return false;
            }
            carried = kinds.lead >> 15;
            i += 16;
            continue;
        }
        // Up to and including the first other byte; then that character and any longer ones
        // that follow it, one by one.
        const unsigned take = unsigned(__builtin_ctz(kinds.other));
        if (!pairsMatch(kinds, carried, (2u << take) - 1)) {
            return false;
        }
        carried = 0;
        i += take;
        do {
            char16_t units[2];
            int unitCount = 0;
            const int taken = convertLong(p + i, n - i, units, unitCount);
            if (taken == 0) {
                return false;
            }
            i += std::size_t(taken);
        } while (i < n && p[i] >= 0xE0);
    }
    return carried == 0;
}

namespace {

// With `kRoomy` the room holds eight units more than the text has bytes, and every write of
// eight units at once fits (no conversion gives more units than it has read bytes).
template <bool kRoomy>
__attribute__((target("ssse3"))) std::ptrdiff_t convertEach(const std::uint8_t* p, std::size_t n,
                                                            char16_t* out, std::size_t room) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    std::size_t u = 0;
    // Writes the first `count` of the eight units in `units`: all sixteen bytes where the room
    // allows, else only those.
    auto write = [&](__m128i units, unsigned count) {
        if (kRoomy || room - u >= 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u), units);
        } else {
            if (count > room - u) {
                return false;
            }
            alignas(16) char16_t last[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(last), units);
            std::memcpy(out + u, last, count * sizeof(char16_t));
        }
        u += count;
        return true;
    };
    unsigned carried = 0;  // whether the block before ended with a lead byte
    while (i < n) {
        const std::size_t left = n - i;
        const __m128i v = blockAt(p, n, i);
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        if (high == 0) {
            if (carried) {
                return -1;
            }
            const unsigned count = left < 16 ? unsigned(left) : 16u;
            if (!write(_mm_unpacklo_epi8(v, zero), count < 8 ? count : 8u)) {
                return -1;
            }
            if (count > 8 && !write(_mm_unpackhi_epi8(v, zero), count - 8)) {
                return -1;
            }
            i += count;
            continue;
        }
        const BlockKinds kinds = kindsOf(v, high);
        // The whole block, or up to the first other byte.
        unsigned take;
        if (kinds.other == 0) {
            if (!pairsMatch(kinds, carried, 0xFFFFu)) {
                return -1;
            }
            take = left < 16 ? unsigned(left) : 16u;
            carried = kinds.lead >> 15;
        } else {
            take = unsigned(__builtin_ctz(kinds.other));
            if (!pairsMatch(kinds, carried, (2u << take) - 1)) {
                return -1;
            }
            carried = 0;
        }
        // The unit of a lead byte last in the block takes the next block's first byte.
        const __m128i next = left >= 17
                                 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1))
                                 : _mm_srli_si128(v, 1);
        const UnitBytes unitBytes = unitBytesAt(v, next, kinds.leadBytes);
        // A character starts at each byte that is not a continuation.
        const unsigned starts = ~kinds.continuation & ((1u << take) - 1);
        const unsigned lowStarts = starts & 0xFFu;
        const unsigned highStarts = starts >> 8;
        const __m128i lowUnits = _mm_unpacklo_epi8(unitBytes.low, unitBytes.high);
        const __m128i highUnits = _mm_unpackhi_epi8(unitBytes.low, unitBytes.high);
        if (!write(_mm_shuffle_epi8(lowUnits, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                  kLaneShuffles[lowStarts].bytes))),
                   kLaneCounts[lowStarts]) ||
            !write(_mm_shuffle_epi8(highUnits, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                   kLaneShuffles[highStarts].bytes))),
                   kLaneCounts[highStarts])) {
            return -1;
        }
        i += take;
        if (kinds.other == 0) {
            continue;
        }
        // That character and any longer ones that follow it, one by one.
        do {
            char16_t units[2];
            int unitCount = 0;
            const int taken = convertLong(p + i, n - i, units, unitCount);
            if (taken == 0 || room - u < std::size_t(unitCount)) {
                return -1;
            }
            out[u] = units[0];
            if (unitCount == 2) {
                out[u + 1] = units[1];
            }
            u += std::size_t(unitCount);
            i += std::size_t(taken);
        } while (i < n && p[i] >= 0xE0);
    }
    if (carried) {
        return -1;  // the text ends with a lead byte
    }
    return std::ptrdiff_t(u);
}

}  // namespace

__attribute__((target("ssse3"))) std::ptrdiff_t convertBlocks(const std::uint8_t* p, std::size_t n,
                                                              char16_t* out, std::size_t room) {
    return room >= n + 8 ? convertEach<true>(p, n, out, room) : convertEach<false>(p, n, out, room);
}

}  // namespace utf8::detail

#endif
