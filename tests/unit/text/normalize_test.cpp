/*
 * Checks the Arabic-to-Persian text normalizer against fixed cases and against a slow model that
 * runs the replacements one after another over the whole text. Utils::normalize must give the
 * model's result for fixed and random input, so the order of the model's steps is part of the
 * expected behaviour. isNormalized must say yes exactly when normalizing changes nothing, and
 * unchanged text must come back sharing the input's buffer.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include "utils/normalize.h"

namespace {

// Builds text from code units, so combining marks that are hard to see in a literal can be written
// by number.
QString units(std::initializer_list<char16_t> codes) {
    QString text;
    for (char16_t c : codes)
        text.append(QChar(c));
    return text;
}

// The twelve replacements, one after the other, each over the whole text.
QString normalizeStepByStep(QString text) {
    const auto c = [](char16_t u) { return QString(QChar(u)); };
    text.replace(c(0x064B), QString());
    text.replace(c(0x064E), QString());
    text.replace(c(0x064F), QString());
    text.replace(c(0x0626), c(0x06CC));
    text.replace(c(0x0651), QString());
    // replace() works from left to right without overlap, so three kasras lose one pair and keep
    // one, and four vanish. The marks removed above must go first, since taking them out can bring
    // two kasras together.
    text.replace(c(0x0650) + c(0x0650), QString());
    text.replace(c(0x0622), c(0x0627));
    // Removing hamza can make two kasras adjacent after the pair step has run, and they stay. A
    // second pass would drop them, so the result of one pass is not necessarily in normal form.
    text.replace(c(0x0621), QString());
    text.replace(c(0x064A), c(0x06CC));
    text.replace(c(0x0629), c(0x0647));
    text.replace(c(0x0624), c(0x0648));
    text.replace(c(0x0643), c(0x06A9));
    return text;
}

constexpr char16_t kKasra = 0x0650;
constexpr char16_t kFathatan = 0x064B;
constexpr char16_t kFatha = 0x064E;
constexpr char16_t kDamma = 0x064F;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kHamza = 0x0621;

TEST(Normalize, FoldsLetterFormsAndMarks) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("كتاب"), QStringLiteral("کتاب")},  // Arabic kaf -> keheh
        {QStringLiteral("آب"), QStringLiteral("اب")},
        {QStringLiteral("ة"), QStringLiteral("ه")},
        {QStringLiteral("ء"), QString()},
        {QStringLiteral("ؤ"), QStringLiteral("و")},
        {QStringLiteral("علي"), QStringLiteral("علی")},
        {QStringLiteral("مسئله"), QStringLiteral("مسیله")},
        {units({0x0628, kFatha, 0x062F, kDamma, 0x0631, kShadda, kFathatan}),
         QStringLiteral("بدر")},
        {units({kKasra, kKasra}), QString()},
        {units({kKasra}), units({kKasra})},
        {units({kKasra, kKasra, kKasra}), units({kKasra})},
        {units({kKasra, kKasra, kKasra, kKasra}), QString()},
        // Marks removed before the kasra pairs make kasras adjacent.
        {units({kKasra, kFathatan, kKasra}), QString()},
        {units({kKasra, kShadda, kDamma, kKasra, 0x0628}), QStringLiteral("ب")},
        {units({0x0628, kKasra, kFatha, kKasra, kKasra}), units({0x0628, kKasra})},
        // Hamza goes after the pairs: kasras on both sides of it stay.
        {units({kKasra, kHamza, kKasra}), units({kKasra, kKasra})},
        // Untouched: alef with hamza above and below, sukun, dammatan, kasratan,
        // tatweel, ZWNJ, digits, Latin case, spaces.
        {units({0x0623, 0x0625, 0x0652, 0x064C, 0x064D, 0x0640, 0x200C, 0x06F1, 0x0661}),
         units({0x0623, 0x0625, 0x0652, 0x064C, 0x064D, 0x0640, 0x200C, 0x06F1, 0x0661})},
        {QStringLiteral(" Book ۱۲ "), QStringLiteral(" Book ۱۲ ")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::normalize(c.input), c.expected) << c.input.toStdString();
        EXPECT_EQ(Utils::normalize(c.input), normalizeStepByStep(c.input)) << c.input.toStdString();
    }
}

// Random texts over the characters the steps touch (and their neighbours) must
// normalize exactly as the twelve replacements in sequence do.
TEST(Normalize, SinglePassEqualsTheTwelveStepsOnRandomTexts) {
    // Kasra is listed three times among 24 entries, so pairs and longer runs turn up often. The
    // last two entries are the halves of a surrogate pair and are drawn separately, so unpaired
    // halves can occur too.
    const char16_t alphabet[] = {kKasra,  kKasra, kKasra, kFathatan, kFatha, kDamma,
                                 kShadda, kHamza, 0x0626, 0x0622,    0x064A, 0x0629,
                                 0x0624,  0x0643, 0x0627, 0x06CC,    0x0628, 0x064C,
                                 0x064D,  0x0652, u' ',   u'a',      0xD83D, 0xDE00};
    QRandomGenerator random(20240517);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text.append(QChar(alphabet[random.bounded(int(std::size(alphabet)))]));
        const QString expected = normalizeStepByStep(text);
        ASSERT_EQ(Utils::normalize(text), expected) << text.toStdString();
        ASSERT_EQ(Utils::isNormalized(text), expected == text) << text.toStdString();
    }
}

TEST(Normalize, UnchangedTextIsSharedNotCopied) {
    // Kasras that do not touch are already in normal form, so the pair step must leave them.
    const QString text =
        QStringLiteral("قلب ") + units({kKasra, 0x0628, kKasra}) + QStringLiteral(" Book 12");
    const QString result = Utils::normalize(text);
    EXPECT_EQ(result, text);
    // Equal addresses prove the buffer is shared; constData() is used because it does not detach
    // the string.
    EXPECT_EQ(result.constData(), text.constData());
    EXPECT_TRUE(Utils::isNormalized(text));
    EXPECT_FALSE(Utils::isNormalized(QStringLiteral("كتاب")));
}

}  // namespace
