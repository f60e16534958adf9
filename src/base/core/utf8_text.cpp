#include "core/utf8_text.h"

#include <cstring>
#include <vector>

namespace utf8 {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool isContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Checks and converts in one pass into `out` (room for bytes.size() units); the number of
// units written, or -1 when the bytes are not well-formed.
std::ptrdiff_t checkedConvert(std::span<const std::uint8_t> bytes, char16_t* out) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    char16_t* const start = out;
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            // Runs of ASCII (spaces, digits, Latin names), eight bytes at a time.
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
        } else if (b >= 0xC2 && b <= 0xDF) {  // 0xC0 and 0xC1 only start overlong forms
            if (n - i < 2 || !isContinuation(p[i + 1])) {
                return -1;
            }
            *out++ = char16_t((b & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu));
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
            *out++ = char16_t(cp);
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
            *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            i += 4;
        } else {
            return -1;
        }
    }
    return out - start;
}

}  // namespace

// Texts up to this many bytes are converted through a buffer kept by the thread and copied
// into a string of their exact length; longer ones into a string of the largest length,
// shortened after.
constexpr std::size_t kScratchBytes = 64 * 1024;

bool isValid(std::span<const std::uint8_t> bytes) {
    return decode(bytes).has_value();
}

std::optional<QString> decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return QStringLiteral("");  // empty, not null, as QString::fromUtf8 gives it
    }
    if (bytes.size() <= kScratchBytes) {
        thread_local std::vector<char16_t> scratch;
        if (scratch.empty()) {
            scratch.resize(kScratchBytes);
        }
        const std::ptrdiff_t units = checkedConvert(bytes, scratch.data());
        if (units < 0) {
            return std::nullopt;
        }
        return QString(reinterpret_cast<const QChar*>(scratch.data()), qsizetype(units));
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
