/*
 * Turns text into positions in one fixed rank text and orders records by them. rankText joins the
 * three alphabets, rankTable inverts that text into a lookup by code unit, and both compareKeys
 * and rankKey read the table, so the pairwise answer and the byte keys used for sorting rest on
 * the same ranks. The texts and the table are built on first use, then only read.
 */
#include "utils/sort_utils.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

// A space goes in only once the text is non-empty, so n characters give 2n - 1 code units: the 37
// Persian characters take 73.
QString spaced(std::initializer_list<char16_t> characters) {
    QString text;
    for (char16_t c : characters) {
        if (!text.isEmpty())
            text.append(QLatin1Char(' '));
        text.append(QChar(c));
    }
    return text;
}

// Every character of the rank text lies below this, so one table covers them all.
constexpr char16_t kRankTableSize = 0x0700;

// Rank plus one of each code unit below kRankTableSize; 0 for rank -1.
const std::array<std::uint8_t, kRankTableSize>& rankTable() {
    static const std::array<std::uint8_t, kRankTableSize> table = [] {
        std::array<std::uint8_t, kRankTableSize> t{};
        const QString& text = SortUtils::rankText();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            Q_ASSERT(c < kRankTableSize);
            // The first place wins, which matters for the space: it recurs throughout but keeps
            // index 1, stored as 2. The last index is 144, stored as 145, so every entry fits in a
            // byte.
            if (t[c] == 0)
                t[c] = static_cast<std::uint8_t>(i + 1);
        }
        return t;
    }();
    return table;
}

int rankOf(char16_t c) {
    // The bound must be checked before the lookup, because c can be any code unit; an entry of 0
    // comes out as -1.
    return c < kRankTableSize ? int(rankTable()[c]) - 1 : -1;
}

const QString& nameOf(const std::optional<QString>& key) {
    static const QString empty;
    return key ? *key : empty;
}

}  // namespace

const QString& SortUtils::persianAlphabetText() {
    static const QString text = spaced({
        0x0622, 0x064E, 0x0650, 0x064F, 0x064B,  // alef with madda, fatha, kasra, damma, fathatan
        0x0627, 0x0628, 0x067E, 0x062A, 0x062B, 0x062C, 0x0686, 0x062D,  // ا ب پ ت ث ج چ ح
        0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0698, 0x0633, 0x0634,  // خ د ذ ر ز ژ س ش
        0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0641, 0x0642,  // ص ض ط ظ ع غ ف ق
        0x06A9, 0x06AF, 0x0644, 0x0645, 0x0646, 0x0648, 0x0647, 0x06CC,  // ک گ ل م ن و ه ی
    });
    return text;
}

const QString& SortUtils::latinText() {
    static const QString text =
        QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z");
    return text;
}

const QString& SortUtils::digitText() {
    static const QString text = QStringLiteral("0 1 2 3 4 5 6 7 8 9");
    return text;
}

const QString& SortUtils::rankText() {
    static const QString text = persianAlphabetText().trimmed() + QLatin1Char(' ') +
                                latinText().trimmed() + QLatin1Char(' ') + digitText().trimmed();
    return text;
}

int SortUtils::rank(QChar c) {
    return rankOf(c.unicode());
}

int SortUtils::compareKeys(const QString& a, const QString& b) const {
    const QString x = (ascending_ ? a : b).toLower();
    const QString y = (ascending_ ? b : a).toLower();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        // For "b" against "a" the ranks are 76 and 74, so the ascending answer is 2.
        const int rx = rankOf(x.at(i).unicode());
        const int ry = rankOf(y.at(i).unicode());
        if (rx != ry)
            return rx - ry;
    }
    return 0;
}

int SortUtils::sortDictionaries(const Dictionary& a, const Dictionary& b) const {
    return compareKeys(nameOf(a.name), nameOf(b.name));
}

int SortUtils::sortSuggestions(const DictionarySuggestion& a, const DictionarySuggestion& b) const {
    return compareKeys(nameOf(a.name), nameOf(b.name));
}

int SortUtils::sortBooks(const Article& a, const Article& b) const {
    return compareKeys(nameOf(a.title), nameOf(b.title));
}

SortUtils::RankKey SortUtils::rankKey(const QString& key) {
    const QString lower = key.toLower();
    // Sized from the lowered text, since lower-casing can change the length. Unranked characters
    // leave zero bytes inside the key, so it must not be read as a C string.
    RankKey result(static_cast<std::size_t>(lower.size()), '\0');
    const auto& table = rankTable();
    const char16_t* units = reinterpret_cast<const char16_t*>(lower.utf16());
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const char16_t c = units[i];
        // The digit 1 has index 128 and is stored as 129, which a signed char holds as a negative
        // value; std::string compares chars as unsigned, so the order still holds.
        result[static_cast<std::size_t>(i)] = static_cast<char>(c < kRankTableSize ? table[c] : 0);
    }
    return result;
}

void SortUtils::sort(QList<Dictionary>& list, bool ascending) {
    sortBy(list, ascending, &Dictionary::name);
}

void SortUtils::sort(QList<DictionarySuggestion>& list, bool ascending) {
    sortBy(list, ascending, &DictionarySuggestion::name);
}

void SortUtils::sort(QList<Article>& list, bool ascending) {
    sortBy(list, ascending, &Article::title);
}
