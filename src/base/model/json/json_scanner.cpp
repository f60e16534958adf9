#include "model/json/json_scanner.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KOLORA_SCANNER_SSE2 1
#endif

#include "core/utf8_text.h"

namespace Json {

namespace {

constexpr int kMaxDepth = 64;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether the UTF-8 of U+FEFF is in `run`. Its first byte is rare in most texts (Persian
// letters start with 0xD8-0xDB), so the library's byte search finds none at once.
bool containsByteOrderMark(QByteArrayView run) {
    const char* p = run.data();
    const char* const end = p + run.size();
    while (end - p >= 3) {
        p = static_cast<const char*>(std::memchr(p, '\xEF', std::size_t(end - p - 2)));
        if (!p)
            return false;
        if (p[1] == '\xBB' && p[2] == '\xBF')
            return true;
        ++p;
    }
    return false;
}

// The first byte at or after `p` that ends a plain run of a string: a quote, a backslash
// or a control character; `end` when there is none.
const char* endOfPlainRun(const char* p, const char* end) {
#if defined(KOLORA_SCANNER_SSE2)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // A byte is a control character (at most 0x1F) exactly when it is its own unsigned
    // minimum with 0x1F.
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
            _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0)
            return p + std::countr_zero(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
        ++p;
    return p;
}

}  // namespace

Scanner::Scanner(QByteArrayView text) : p_(text.data()), end_(text.data() + text.size()) {}

void Scanner::skipWhitespaceRun() {
    while (p_ < end_ && isWhitespace(*p_))
        ++p_;
}

Scanner::Kind Scanner::peek() {
    skipWhitespace();
    if (p_ == end_)
        return Kind::Other;
    switch (*p_) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
        case 'n':
            return Kind::Literal;
        default:
            return (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) ? Kind::Number : Kind::Other;
    }
}

bool Scanner::take(char c) {
    skipWhitespace();
    if (p_ < end_ && *p_ == c) {
        ++p_;
        return true;
    }
    return false;
}

bool Scanner::atEnd() {
    skipWhitespace();
    return p_ == end_;
}

QByteArrayView Scanner::rest() {
    skipWhitespace();
    return QByteArrayView(p_, end_ - p_);
}

bool Scanner::decodeRun(const char* start, QString& out) {
    const QByteArrayView run(start, p_ - start);
    // The general reader drops a byte order mark at the start of a text; not plain.
    if (containsByteOrderMark(run))
        return false;
    std::optional<QString> text = utf8::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(run.data()), std::size_t(run.size())));
    if (!text)
        return false;
    // Made at its exact length; a text with escapes grows piece by piece.
    if (out.isEmpty())
        out = *std::move(text);
    else
        out += *text;
    return true;
}

bool Scanner::readString(QString& out) {
    if (!take('"'))
        return false;
    const char* start = p_;
    out.clear();
    // The common case: no escape, one conversion of the whole run.
    p_ = endOfPlainRun(p_, end_);
    if (!decodeRun(start, out))
        return false;
    while (p_ < end_) {
        const char c = *p_;
        if (c == '"') {
            ++p_;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c == '\\') {
            ++p_;
            if (!appendEscape(out))
                return false;
            continue;
        }
        const char* run = p_;
        p_ = endOfPlainRun(p_, end_);
        if (!decodeRun(run, out))
            return false;
    }
    return false;
}

bool Scanner::appendEscape(QString& out) {
    if (p_ == end_)
        return false;
    const char c = *p_++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += QLatin1Char(c);
            return true;
        case 'b':
            out += QChar(u'\b');
            return true;
        case 'f':
            out += QChar(u'\f');
            return true;
        case 'n':
            out += QChar(u'\n');
            return true;
        case 'r':
            out += QChar(u'\r');
            return true;
        case 't':
            out += QChar(u'\t');
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    auto readUnit = [this](char16_t& unit) {
        if (end_ - p_ < 4)
            return false;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(p_[i]);
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        p_ += 4;
        unit = char16_t(value);
        return true;
    };
    char16_t unit = 0;
    if (!readUnit(unit))
        return false;
    if (QChar::isLowSurrogate(unit))
        return false;
    if (!QChar::isHighSurrogate(unit)) {
        out += QChar(unit);
        return true;
    }
    // Only a whole surrogate pair is plain.
    char16_t low = 0;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
        return false;
    p_ += 2;
    if (!readUnit(low) || !QChar::isLowSurrogate(low))
        return false;
    out += QChar(unit);
    out += QChar(low);
    return true;
}

bool Scanner::readKey(QByteArrayView& key) {
    if (!take('"'))
        return false;
    const char* start = p_;
    // Keys are plain ASCII; any other key (whose UTF-8 would need checking) is left to
    // the general reader.
    while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
           static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
    if (p_ == end_ || *p_ != '"')
        return false;
    key = QByteArrayView(start, p_ - start);
    ++p_;
    return take(':');
}

bool Scanner::readInteger(qint64& out) {
    skipWhitespace();
    const char* start = p_;
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative)
        ++p_;
    const char* digits = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
        ++p_;
    const qsizetype count = p_ - digits;
    // At most 18 digits always fit; a leading zero is only plain as "0" itself.
    if (count == 0 || count > 18 || (digits[0] == '0' && count > 1))
        return false;
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))
        return false;
    qint64 value = 0;
    for (const char* d = digits; d < p_; ++d)
        value = value * 10 + (*d - '0');
    out = negative ? -value : value;
    return p_ > start;
}

bool Scanner::readBool(bool& out) {
    skipWhitespace();
    if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
        p_ += 4;
        out = true;
        return true;
    }
    if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
        p_ += 5;
        out = false;
        return true;
    }
    return false;
}

bool Scanner::readNull() {
    skipWhitespace();
    if (end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
        p_ += 4;
        return true;
    }
    return false;
}

bool Scanner::skipDigits() {
    const char* start = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
        ++p_;
    return p_ > start;
}

bool Scanner::skipNumber() {
    const char* start = p_;
    if (*p_ == '-')
        ++p_;
    if (p_ < end_ && *p_ == '0')
        ++p_;
    else if (!skipDigits())
        return false;
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        if (!skipDigits())
            return false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
            ++p_;
        if (!skipDigits())
            return false;
    }
    return readsAsDouble(QByteArrayView(start, p_ - start));
}

bool Scanner::readsAsDouble(QByteArrayView number) {
    // The general reader refuses a number too large for a double, and one so small that it
    // rounds to zero although a digit before its exponent is not zero.
    constexpr qsizetype kLongest = 64;
    if (number.size() > kLongest)
        return false;
    char text[kLongest + 1];
    std::memcpy(text, number.data(), std::size_t(number.size()));
    text[number.size()] = '\0';
    const double value = std::strtod(text, nullptr);
    if (!std::isfinite(value))
        return false;
    if (value != 0)
        return true;
    for (const char c : number) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

bool Scanner::skipValue() {
    return skipValue(0);
}

bool Scanner::skipValue(int depth) {
    switch (peek()) {
        case Kind::String:
            return readString(scratch_);
        case Kind::Number:
            return skipNumber();
        case Kind::Literal: {
            bool ignored = false;
            return readNull() || readBool(ignored);
        }
        case Kind::Array:
            if (depth >= kMaxDepth)
                return false;
            ++p_;
            if (take(']'))
                return true;
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        case Kind::Object:
            if (depth >= kMaxDepth)
                return false;
            ++p_;
            if (take('}'))
                return true;
            do {
                if (!readString(scratch_) || !take(':') || !skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        case Kind::Other:
            break;
    }
    return false;
}

}  // namespace Json
