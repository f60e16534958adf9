#pragma once

#include <QByteArrayView>
#include <QString>

// A forward reader over JSON text, for reading large answers without building a
// document first. It reads a strict, plain subset of JSON: strings whose escapes
// give whole characters, integers written without fraction or exponent that fit in
// 64 bits, nesting up to 64 levels. Anything outside it (including every malformed
// text) makes the call answer false; the caller then reads the whole text with the
// general reader, which gives the exact result or the exact failure.
namespace Json {

class Scanner {
  public:
    enum class Kind { Object, Array, String, Number, Literal, Other };

    explicit Scanner(QByteArrayView text);

    // JSON's white space: space, line feed, carriage return, tab.
    static bool isWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // The kind of the next value, after any whitespace.
    Kind peek();
    // Skips whitespace and takes `c` when it comes next.
    bool take(char c);
    // Only whitespace is left.
    bool atEnd();

    // Each answers false, leaving the position unspecified, when the next value is not
    // of the kind or not in the plain subset.
    bool readString(QString& out);
    // A key of ASCII characters without escapes, and the colon after it.
    bool readKey(QByteArrayView& key);
    bool readInteger(qint64& out);
    bool readBool(bool& out);
    bool readNull();
    // Passes over any value, checking it as readString and readInteger would (numbers
    // may have a fraction and an exponent here).
    bool skipValue();

    // The text from the current position on (after whitespace), for matching a value
    // seen before byte for byte.
    QByteArrayView rest();
    // Moves past `length` bytes of the rest.
    void advance(qsizetype length) { p_ += length; }
    const char* position() const { return p_; }

  private:
    // Most values follow their comma or colon directly: one look, and the loop only
    // when there is white space.
    void skipWhitespace() {
        if (p_ < end_ && static_cast<unsigned char>(*p_) <= ' ')
            skipWhitespaceRun();
    }
    void skipWhitespaceRun();
    bool skipDigits();
    bool skipNumber();
    // Whether the general reader takes the number written as `number`.
    static bool readsAsDouble(QByteArrayView number);
    bool skipValue(int depth);
    bool appendEscape(QString& out);
    // Appends the UTF-8 from `start` to the position.
    bool decodeRun(const char* start, QString& out);

    const char* p_;
    const char* end_;
    QString scratch_;
};

}  // namespace Json
