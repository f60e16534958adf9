/*
 * Checks digit conversion from one table: toPersianDigits changes ASCII digits but leaves
 * Arabic-Indic ones, while toAsciiDigits turns both Persian and Arabic-Indic digits into ASCII.
 */
#include <gtest/gtest.h>

#include "utils/digits.h"

namespace {

TEST(Digits, ConvertBetweenAsciiPersianAndArabicIndic) {
    const struct {
        QString input;
        QString persian;
        QString ascii;
    } cases[] = {
        {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"), QStringLiteral("0123456789")},
        {QStringLiteral("۰۱۲۳۴۵۶۷۸۹"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"), QStringLiteral("0123456789")},
        {QStringLiteral("٠١٢٣٤٥٦٧٨٩"), QStringLiteral("٠١٢٣٤٥٦٧٨٩"), QStringLiteral("0123456789")},
        {QStringLiteral("تلفن: ۰۹۱۲-345"), QStringLiteral("تلفن: ۰۹۱۲-۳۴۵"),
         QStringLiteral("تلفن: 0912-345")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::toPersianDigits(c.input), c.persian) << c.input.toStdString();
        EXPECT_EQ(Utils::toAsciiDigits(c.input), c.ascii) << c.input.toStdString();
    }
    // The integer form keeps a plain hyphen in front, so -1205 becomes "-۱۲۰۵", and zero gives one
    // digit instead of empty text.
    EXPECT_EQ(Utils::toPersianDigits(qint64(-1205)), QStringLiteral("-۱۲۰۵"));
    EXPECT_EQ(Utils::toPersianDigits(qint64(0)), QStringLiteral("۰"));
}

}  // namespace
