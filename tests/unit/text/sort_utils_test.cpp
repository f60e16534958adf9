/*
 * Checks the alphabet order used to sort words, suggestions and articles. Keys are compared by
 * character rank and the first differing ranks decide; Persian letters come before Latin letters,
 * and those before ASCII digits. A key that begins another compares equal to it, so equality does
 * not carry over from pair to pair, and a sorted list has to be checked across every pair. The
 * comparison is tested alone first and then serves as the judge of what SortUtils::sort produces.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "utils/sort_utils.h"

namespace {

// Reduces a comparison to -1, 0 or 1, because its size depends on the ranks.
int sign(int value) {
    return (value > 0) - (value < 0);
}

Dictionary word(const QString& name) {
    Dictionary d;
    d.name = name;
    return d;
}

TEST(SortUtils, RankTextAndRanks) {
    EXPECT_EQ(SortUtils::persianAlphabetText().size(), 73);
    // The listed ranks fit steps of two: Persian letters, space and marks up to 72, a to z from 74
    // to 124, digits from 126 to 144. The 73rd character is thus at 2 * 72 = 144, the last index
    // of a 145-unit text.
    EXPECT_EQ(SortUtils::rankText().size(), 145);
    const struct {
        char16_t c;
        int rank;
    } cases[] = {
        {0x0622, 0},  {u' ', 1},    {0x064E, 2},  {0x0650, 4},  {0x064F, 6},  {0x064B, 8},
        {0x0627, 10}, {0x0628, 12}, {0x067E, 14}, {0x06A9, 58}, {0x0648, 68}, {0x0647, 70},
        {0x06CC, 72}, {u'a', 74},   {u'z', 124},  {u'0', 126},  {u'9', 144},  {0x064A, -1},
        {0x0643, -1}, {0x0623, -1}, {0x0621, -1}, {0x0652, -1}, {0x06F1, -1}, {0x0661, -1},
        {0x200C, -1}, {u'.', -1},   {u'A', -1},   {0xFFFF, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortUtils::rank(QChar(c.c)), c.rank) << std::hex << int(c.c);
}

TEST(SortUtils, ComparesByRankWithPrefixesAndUnrankedCharactersEqual) {
    const QString arabicYeh(QChar(0x064A));
    // Case is folded before ranking: rank() gives -1 for "A", yet "Book" equals "book". Characters
    // with rank -1 equal each other and come before the ranked ones, so "۱" precedes "آ".
    const struct {
        QString a;
        QString b;
        int ascending;  // sign of the ascending comparison
    } cases[] = {
        {QStringLiteral("آب"), QStringLiteral("اب"), -1},
        {QStringLiteral("و"), QStringLiteral("ه"), -1},
        {QStringLiteral("ی"), QStringLiteral("گ"), 1},
        {QStringLiteral("ی"), QStringLiteral("a"), -1},
        {QStringLiteral("z"), QStringLiteral("0"), -1},
        {QStringLiteral("Book"), QStringLiteral("book"), 0},
        {QStringLiteral("آب"), QStringLiteral("آبی"), 0},
        {QStringLiteral("بَ"), QStringLiteral("با"), -1},
        {QStringLiteral("آ ب"), QStringLiteral("آب"), -1},
        {arabicYeh + QStringLiteral("ب"), QStringLiteral("آ"), -1},
        {QStringLiteral("۱"), QStringLiteral("آ"), -1},
        {arabicYeh, QStringLiteral("۱"), 0},  // both unranked
        {QString(), QStringLiteral("هر"), 0},
        {QStringLiteral("b"), QStringLiteral("B"), 0},
        {QStringLiteral("A"), QStringLiteral("b"), -1},
    };
    const SortUtils ascending(true);
    const SortUtils descending(false);
    for (const auto& c : cases) {
        EXPECT_EQ(sign(ascending.compareKeys(c.a, c.b)), c.ascending)
            << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(sign(ascending.sortDictionaries(word(c.a), word(c.b))), c.ascending);
        // Descending order is the exact negation, so equal keys stay equal.
        EXPECT_EQ(sign(descending.compareKeys(c.a, c.b)), -c.ascending)
            << c.a.toStdString() << " / " << c.b.toStdString();
    }
    // The value is the difference of the first differing ranks.
    EXPECT_EQ(ascending.compareKeys(QStringLiteral("آب"), QStringLiteral("اب")), -10);
}

// Every pair of the sorted list must be in order by the comparison (equal allowed).
template <class T, class Compare>
void expectOrdered(const QList<T>& sorted, Compare compare) {
    // Neighbours alone would not do, because a prefix equals its extensions. In the order "ب", "",
    // "آ" both neighbouring pairs compare equal, yet "ب" stands wrongly before "آ".
    for (qsizetype i = 0; i < sorted.size(); ++i)
        for (qsizetype j = i + 1; j < sorted.size(); ++j)
            ASSERT_LE(compare(sorted[i], sorted[j]), 0) << "positions " << i << ", " << j;
}

QList<Dictionary> mixedWords() {
    const QStringList names = {
        QStringLiteral("آب"),   QStringLiteral("آبی"),   QStringLiteral("اب"),
        QStringLiteral("آ ب"),  QStringLiteral("بَ"),     QStringLiteral("با"),
        QStringLiteral("و"),    QStringLiteral("ه"),     QStringLiteral("ی"),
        QStringLiteral("يک"),   QStringLiteral("۱۲"),    QStringLiteral("١"),
        QStringLiteral("Book"), QStringLiteral("book"),  QStringLiteral("Bo"),
        QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("0"),
        QStringLiteral("42"),   QStringLiteral("4"),     QStringLiteral(""),
        QStringLiteral("ك"),    QStringLiteral("ک"),     QStringLiteral("گل"),
        QStringLiteral("...!"), QStringLiteral("a.b"),   QStringLiteral("a,c"),
    };
    QList<Dictionary> words;
    for (const QString& name : names)
        words.append(word(name));
    words.append(Dictionary{});  // no name at all
    return words;
}

TEST(SortUtils, SafeSortAgreesWithTheComparisonInBothDirections) {
    QList<Dictionary> words = mixedWords();
    // Random extra words over ranked and unranked characters, many sharing prefixes.
    const QString alphabet = QStringLiteral("آابپکگوهیيكaAbB09۱ .") + QChar(0x064E);
    // A fixed seed gives the same words on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        QString name;
        // Zero to five units; the bound is drawn once, when the loop starts.
        for (int n = random.bounded(6); n > 0; --n)
            name.append(alphabet.at(random.bounded(int(alphabet.size()))));
        words.append(word(name));
    }
    for (bool ascending : {true, false}) {
        // Sort a fresh copy, so the second direction does not start from the result of the first.
        QList<Dictionary> sorted = words;
        SortUtils::sort(sorted, ascending);
        // The same items, each exactly once.
        const auto names = [](const QList<Dictionary>& list) {
            QStringList result;
            for (const Dictionary& d : list)
                result.append(d.name.value_or(QStringLiteral("<none>")));
            result.sort();
            return result;
        };
        // Both lists of names are sorted as plain strings first, so this compares contents and
        // repeats regardless of order. Without it, a sort that lost or doubled words could still
        // pass the order check.
        ASSERT_EQ(names(sorted), names(words));
        const SortUtils order(ascending);
        expectOrdered(sorted, [&](const Dictionary& a, const Dictionary& b) {
            return order.sortDictionaries(a, b);
        });
    }
}

TEST(SortUtils, SortedWordsComeInAlphabetOrder) {
    QList<Dictionary> words;
    // "Alpha" comes after the Persian words because its capital ranks as "a" with 74; unranked, it
    // would come first.
    for (const char* name : {"0", "zeta", "ی", "ه", "و", "اب", "آب", "Alpha", "بَ"})
        words.append(word(QString::fromUtf8(name)));
    SortUtils::sort(words, true);
    QStringList names;
    for (const Dictionary& d : words)
        names.append(*d.name);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("آب"), QStringLiteral("اب"), QStringLiteral("بَ"),
                           QStringLiteral("و"), QStringLiteral("ه"), QStringLiteral("ی"),
                           QStringLiteral("Alpha"), QStringLiteral("zeta"), QStringLiteral("0")}));
    SortUtils::sort(words, false);
    EXPECT_EQ(*words.first().name, QStringLiteral("0"));
    EXPECT_EQ(*words.last().name, QStringLiteral("آب"));
}

TEST(SortUtils, SuggestionsAndArticlesSortByTheirKeys) {
    QList<DictionarySuggestion> suggestions;
    for (const char* name : {"ی", "آب", "ب"})
        suggestions.append(DictionarySuggestion(suggestionActionType[SuggestionActionKey::add],
                                                QString::fromUtf8(name),
                                                suggestionStatus[SuggestionStatusKey::wait]));
    SortUtils::sort(suggestions, true);
    expectOrdered(suggestions, [](const auto& a, const auto& b) {
        return SortUtils(true).sortSuggestions(a, b);
    });
    EXPECT_EQ(suggestions.first().name, QStringLiteral("آب"));

    QList<Article> articles;
    for (const char* title : {"b", "ا", "1"}) {
        Article a;
        a.title = QString::fromUtf8(title);
        articles.append(a);
    }
    // Descending puts the digit first: "1" has a rank above 124 and "ا" has 10, with "b" between
    // them.
    SortUtils::sort(articles, false);
    expectOrdered(articles,
                  [](const auto& a, const auto& b) { return SortUtils(false).sortBooks(a, b); });
    EXPECT_EQ(articles.first().title, QStringLiteral("1"));
    EXPECT_EQ(articles.last().title, QStringLiteral("ا"));
}

}  // namespace
