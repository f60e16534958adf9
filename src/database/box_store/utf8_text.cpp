/*
 * Turns UTF-8 bytes into a QString in two passes: the first checks every sequence and counts the
 * UTF-16 units, the second writes them into a string of exactly that size. The second pass makes
 * no checks of its own, so it must run only on bytes the first has accepted. Validation alone runs
 * just the first pass.
 */
#include "database/box_store/utf8_text.h"

#include <cstring>

namespace box_store {

namespace {

// An ASCII byte has its top bit clear, so a word with none of these bits set is eight ASCII bytes,
// whatever the host's byte order.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// The UTF-16 length of `bytes`, or -1 when they are not well-formed UTF-8.
std::ptrdiff_t checkedUtf16Length(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    std::size_t units = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & kHighBits) {
                break;
            }
            i += 8;
            units += 8;
        }
        // The eight-byte loop may have used up the input, as with exactly 8 or 16 ASCII bytes, and
        // p[i] would then be out of range.
        if (i == n) {
            break;
        }
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            ++units;
        } else if (b >= 0xC2 && b <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
            // The length test comes first, so a sequence cut off at the end is rejected without
            // reading past it.
            if (n - i < 2 || !isContinuation(p[i + 1])) {
                return -1;
            }
            i += 2;
            ++units;
        } else if ((b & 0xF0) == 0xE0) {
            if (n - i < 3 || !isContinuation(p[i + 1]) || !isContinuation(p[i + 2])) {
                return -1;
            }
            const std::uint32_t cp =
                (b & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
            // Refuses values that fit in fewer bytes, and the surrogates: E0 80 80 gives 0 and ED
            // A0 80 gives 0xD800.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                return -1;
            }
            i += 3;
            ++units;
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
            i += 4;
            units += 2;
        } else {
            return -1;
        }
    }
    return std::ptrdiff_t(units);
}

// Converts bytes already known to be well-formed.
void convert(std::span<const std::uint8_t> bytes, char16_t* out) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        while (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & kHighBits) {
                break;
            }
            for (int k = 0; k < 8; ++k) {
                out[k] = p[i + k];
            }
            i += 8;
            out += 8;
        }
        if (i == n) {
            break;
        }
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            *out++ = b;
            i += 1;
        } else if (b < 0xE0) {
            *out++ = char16_t((b & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu));
            i += 2;
        } else if (b < 0xF0) {
            *out++ = char16_t((b & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu));
            i += 3;
        } else {
            // F0 9F 98 80 is 0x1F600; less 0x10000 that leaves 0xF600, whose top ten bits give
            // 0xD83D and low ten 0xDE00, the two units counted in the first pass.
            const std::uint32_t cp = ((b & 0x07u) << 18 | (p[i + 1] & 0x3Fu) << 12 |
                                      (p[i + 2] & 0x3Fu) << 6 | (p[i + 3] & 0x3Fu)) -
                                     0x10000;
            *out++ = char16_t(0xD800 + (cp >> 10));
            *out++ = char16_t(0xDC00 + (cp & 0x3FF));
            i += 4;
        }
    }
}

}  // namespace

bool isValidUtf8(std::span<const std::uint8_t> bytes) {
    return checkedUtf16Length(bytes) >= 0;
}

std::optional<QString> decodeUtf8(std::span<const std::uint8_t> bytes) {
    const std::ptrdiff_t units = checkedUtf16Length(bytes);
    if (units < 0) {
        return std::nullopt;
    }
    if (units == 0) {
        return QStringLiteral("");  // empty, not null, as QString::fromUtf8 gives it
    }
    // Left unfilled because convert() writes every one of the units counted.
    QString text(qsizetype(units), Qt::Uninitialized);
    convert(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

}  // namespace box_store
