/*
 * Swaps digits between scripts one UTF-16 unit at a time, so the text keeps its length and other
 * characters stay in place. The public functions supply only the mapping; mapUnits does the walk
 * and leaves its input unchanged.
 */
#include "utils/digits.h"

namespace Utils {

namespace {

template <class Map>
QString mapUnits(const QString& text, Map map) {
    QString result = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t mapped = map(c);
        if (mapped != c)
            result[i] = QChar(mapped);  // detaches on the first change only
    }
    return result;
}

}  // namespace

QString toPersianDigits(const QString& text) {
    return mapUnits(text, [](char16_t c) -> char16_t {
        return c >= u'0' && c <= u'9' ? char16_t(0x06F0 + (c - u'0')) : c;
    });
}

QString toPersianDigits(qint64 number) {
    // A minus sign from QString::number stays as it is.
    return toPersianDigits(QString::number(number));
}

QString toAsciiDigits(const QString& text) {
    return mapUnits(text, [](char16_t c) -> char16_t {
        if (c >= 0x06F0 && c <= 0x06F9)
            return char16_t(u'0' + (c - 0x06F0));
        // Subtracting the block's first digit gives the value: U+0664 becomes 4.
        if (c >= 0x0660 && c <= 0x0669)
            return char16_t(u'0' + (c - 0x0660));
        return c;
    });
}

}  // namespace Utils
