#pragma once

#include <QString>

namespace Utils {

// ASCII digits 0-9 as Persian digits U+06F0-U+06F9; everything else unchanged.
QString toPersianDigits(const QString& text);
QString toPersianDigits(qint64 number);

// Persian (U+06F0-U+06F9) and Arabic-Indic (U+0660-U+0669) digits as ASCII 0-9;
// everything else unchanged.
QString toAsciiDigits(const QString& text);

}  // namespace Utils
