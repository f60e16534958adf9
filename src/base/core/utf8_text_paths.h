#pragma once

// The conversions behind utf8::decode, one per instruction set, for the tests to compare: each
// gives the same answer for the same bytes.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#if defined(__GNUC__) && defined(__x86_64__)
#include <emmintrin.h>

#include <cstring>
#define KOLORA_UTF8_BLOCKS 1
#endif

namespace utf8::detail {

enum class Path {
    byteByByte,  // every machine; the plain walk the others are measured against
    blocks,      // sixteen bytes at a time (converting needs SSSE3)
};

// Whether this machine converts through `path`. (Every x86-64 one checks through both.)
bool available(Path path);

// utf8::isValid through `path`.
bool check(Path path, std::span<const std::uint8_t> bytes);

// The UTF-16 length of well-formed `bytes`: one unit for each byte that is not a continuation
// byte, two for a four-byte character. For other bytes a length no conversion of them reaches
// without failing.
std::size_t countUnits(std::span<const std::uint8_t> bytes);

// Checks `bytes` and converts them into `out` (room for `room` units). The number of units
// written, or -1 when the bytes are not well-formed or would need more room.
std::ptrdiff_t convert(Path path, std::span<const std::uint8_t> bytes, char16_t* out,
                       std::size_t room);

// utf8::decode through `path`.
std::optional<QString> decodeWith(Path path, std::span<const std::uint8_t> bytes);

// One character of three or four bytes at `p` (`left` bytes remain), written as one or two
// units into `units`: the number of bytes it takes, or 0 when they are not well-formed.
inline int convertLong(const std::uint8_t* p, std::size_t left, char16_t units[2], int& unitCount) {
    auto continuation = [](std::uint8_t b) { return (b & 0xC0) == 0x80; };
    const std::uint8_t b = p[0];
    if ((b & 0xF0) == 0xE0) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2])) {
            return 0;
        }
        const std::uint32_t cp = (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return 0;
        }
        units[0] = char16_t(cp);
        unitCount = 1;
        return 3;
    }
    if ((b & 0xF8) == 0xF0) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) {
            return 0;
        }
        const std::uint32_t cp =
            (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
        if (cp < 0x10000 || cp > 0x10FFFF) {
            return 0;
        }
        units[0] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
        units[1] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        unitCount = 2;
        return 4;
    }
    return 0;  // a continuation byte, 0xC0, 0xC1 or 0xF8-0xFF
}

#if defined(KOLORA_UTF8_BLOCKS)
// The last `left` (< 16) bytes of `bytes`, from `p`, followed by zeros: read as a few whole
// words (and from before `p` when the text is long enough), never past the text's end and
// never through a store to memory, which the load after it would wait for.
inline __m128i loadLast(std::span<const std::uint8_t> bytes, const std::uint8_t* p,
                        std::size_t left) {
    auto load = [](const std::uint8_t* from, auto word) {
        std::memcpy(&word, from, sizeof word);
        return word;
    };
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (bytes.size() >= 16) {
        const unsigned __int128 last = load(bytes.data() + bytes.size() - 16, (unsigned __int128)0);
        const unsigned __int128 wanted = last >> (8 * (16 - left));
        low = std::uint64_t(wanted);
        high = std::uint64_t(wanted >> 64);
    } else if (left >= 8) {
        low = load(p, std::uint64_t(0));
        high = left > 8 ? load(p + left - 8, std::uint64_t(0)) >> (8 * (16 - left)) : 0;
    } else if (left >= 4) {
        const std::uint64_t rest =
            std::uint64_t(load(p + left - 4, std::uint32_t(0))) >> (8 * (8 - left));
        low = load(p, std::uint32_t(0)) | rest << 32;
    } else {
        low = p[0];
        if (left > 1) {
            low |= std::uint64_t(p[1]) << 8;
        }
        if (left > 2) {
            low |= std::uint64_t(p[2]) << 16;
        }
    }
    return _mm_set_epi64x(std::int64_t(high), std::int64_t(low));
}

bool checkBlocks(const std::uint8_t* p, std::size_t n);
std::ptrdiff_t convertBlocks(const std::uint8_t* p, std::size_t n, char16_t* out, std::size_t room);
#endif

}  // namespace utf8::detail
