/*
 * Checks a forgiving name search, first with hand-made tables and then against a slow reference.
 * Names and query are folded to a common spelling; names holding the query rank first, then names
 * within a few edits, and the answer is a list of positions. The reference works from the word
 * list afresh for each search, while the index is built once and kept. After a change to the word
 * list the index must therefore get the same change through setName or remove, or its positions no
 * longer fit.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/similar_names.h"

namespace {

using Name = std::optional<QString>;

QString units(std::initializer_list<char16_t> codes) {
    QString text;
    for (char16_t c : codes)
        text.append(QChar(c));
    return text;
}

QList<Dictionary> wordsNamed(const QList<Name>& names) {
    QList<Dictionary> words;
    for (const Name& name : names) {
        Dictionary word;
        word.name = name;
        words.append(word);
    }
    return words;
}

// Adds the code units in hex to a failure message, since marks, tatweel and ZWNJ are hard to see
// in the text itself.
std::string shown(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", c.unicode());
        out += code;
    }
    return text.toStdString() + " [" + out + "]";
}

TEST(LooseFold, FoldsLetterFormsMarksAndSpaces) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {units({0x0622, 0x0623, 0x0625, 0x0671, 0x0627}),
         units({0x0627, 0x0627, 0x0627, 0x0627, 0x0627})},
        {units({0x064A, 0x0649, 0x0626, 0x06CC}), units({0x06CC, 0x06CC, 0x06CC, 0x06CC})},
        {QStringLiteral("كتاب"), QStringLiteral("کتاب")},
        {QStringLiteral("كلية"), QStringLiteral("کلیه")},
        {QStringLiteral("مؤمن"), QStringLiteral("مومن")},
        {QStringLiteral("ماء"), QStringLiteral("ما")},
        // Every mark from U+064B to U+065F and superscript alef go; their neighbours
        // (Arabic yeh before, the Arabic-Indic digits after) do not.
        {units({0x0628, 0x064B, 0x0650, 0x0651, 0x0652, 0x065F, 0x0670, 0x0628}),
         QStringLiteral("بب")},
        {units({0x0660, 0x0661}), units({0x0660, 0x0661})},
        {QStringLiteral("قلـــب"), QStringLiteral("قلب")},
        // ZWNJ is a space; white space runs become one space, none at the ends.
        {QStringLiteral("آنتی‌بیوتیک"), QStringLiteral("انتی بیوتیک")},
        {QStringLiteral("‌ قلب \t\n و\u00A0\u00A0عروق ‌"),
         QStringLiteral("قلب و عروق")},
        {QStringLiteral("a ") + units({0x064E}) + QStringLiteral(" b"), QStringLiteral("a b")},
        // Untouched: zero-width joiner, Latin case, Persian digits.
        {QStringLiteral("a\u200Db Heart ۱۲"), QStringLiteral("a\u200Db Heart ۱۲")},
        {QStringLiteral(" \u200C "), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::looseFold(c.input), c.expected) << shown(c.input);
}

struct Case {
    const char* what;
    QList<Name> names;
    QString query;
    QList<qsizetype> expected;
};

TEST(SimilarNames, RanksByClosenessThenLengthDifferenceThenListOrder) {
    // Several cases search this list, so adding or moving an entry can shift their expected
    // positions. The last two entries, no name and an empty name, are expected in none of the
    // answers.
    const QList<Name> spellings = {QStringLiteral("كلية"),
                                   QStringLiteral("مؤمن"),
                                   QStringLiteral("مسئله"),
                                   QStringLiteral("بُرُونش"),
                                   QStringLiteral("قلـب"),
                                   QStringLiteral("آنتی‌بیوتیک"),
                                   std::nullopt,
                                   QString()};
    // In the seven-unit case the two names holding the query lead, with 2 and 3 units more; the
    // limit on length difference does not apply to them. "abxdefg" follows with one edit.
    // "abxdyfg" and "bacdegf" need two edits at equal length and keep list order, then comes
    // "abcdg", two edits away and two units shorter. "abxdyzg" and "abcd" need three edits and
    // drop out.
    const Case cases[] = {
        {"alef forms, shorter length difference first",
         {QStringLiteral("آسمان"), QStringLiteral("اسمان"), QStringLiteral("آسمانی"),
          QStringLiteral("إسمان")},
         QStringLiteral("اسمان"),
         {0, 1, 3, 2}},
        {"Arabic kaf and teh marbuta", spellings, QStringLiteral("کلیه"), {0}},
        {"waw with hamza", spellings, QStringLiteral("مومن"), {1}},
        {"yeh with hamza in the query too", spellings, QStringLiteral("مسئله"), {2}},
        {"harakat", spellings, QStringLiteral("برونش"), {3}},
        {"tatweel", spellings, QStringLiteral("قلب"), {4}},
        {"ZWNJ against a space, Arabic yeh and kaf in the query",
         spellings,
         QStringLiteral(" آنتی بیوتيك "),
         {5}},
        {"part of a name, folded", spellings, QStringLiteral("بیوتیک"), {5}},
        // 3 to 6 units: one edit. Closeness 0 (holding the query) before 1; then the
        // shorter length difference; then list order.
        {"one edit at 3 units",
         {QStringLiteral("قلب"), QStringLiteral("قلبی"), QStringLiteral("قالب"),
          QStringLiteral("کلب"), QStringLiteral("قبل"), QStringLiteral("لب"), QStringLiteral("ق"),
          QStringLiteral("بلق")},
         QStringLiteral("قلب"),
         {0, 1, 3, 4, 2, 5}},
        {"one edit at 6 units, two edits too far",
         {QStringLiteral("abcdef"), QStringLiteral("abxdef"), QStringLiteral("abxdyf"),
          QStringLiteral("abcde"), QStringLiteral("abcdefg"), QStringLiteral("abcdefgh"),
          QStringLiteral("abcd"), QStringLiteral("abdcef")},
         QStringLiteral("abcdef"),
         {0, 4, 5, 1, 7, 3}},
        // 7 units and more: two edits, a length difference of two at most.
        {"two edits at 7 units",
         {QStringLiteral("abxdefg"), QStringLiteral("abxdyfg"), QStringLiteral("abxdyzg"),
          QStringLiteral("abcdg"), QStringLiteral("abcdefgxy"), QStringLiteral("bacdegf"),
          QStringLiteral("abcd"), QStringLiteral("abcdefgxyz")},
         QStringLiteral("abcdefg"),
         {4, 7, 0, 1, 5, 3}},
        {"units counted after folding: 7 with a mark, 6 without",
         {QStringLiteral("abxdyf")},
         QStringLiteral("abcd") + units({0x064E}) + QStringLiteral("ef"),
         {}},
        {"a swap is one edit; a swapped pair is not edited again",
         {QStringLiteral("pqrsacb"), QStringLiteral("pqrsca"), QStringLiteral("pqsrabx")},
         QStringLiteral("pqrsabc"),
         {0, 2}},
        // Fewer than 3 units: only names holding the query.
        {"two units: no edits",
         {QStringLiteral("اب"), QStringLiteral("آب‌ها"), QStringLiteral("اد"),
          QStringLiteral("با"), QStringLiteral("ب")},
         QStringLiteral("اب"),
         {0, 1}},
        {"one unit",
         {QStringLiteral("ba"), QStringLiteral("c"), QStringLiteral("a")},
         QStringLiteral("a"),
         {2, 0}},
        {"nothing close", spellings, QStringLiteral("xyz"), {}},
        {"a query of spaces, ZWNJ and marks finds nothing",
         spellings,
         QStringLiteral(" ‌\t") + units({0x064E, 0x0640}),
         {}},
        {"the empty query finds nothing", spellings, QString(), {}},
        {"an empty list", {}, QStringLiteral("قلب"), {}},
    };
    for (const Case& c : cases) {
        const Utils::SimilarNames names(wordsNamed(c.names));
        EXPECT_EQ(names.similarTo(c.query), c.expected) << c.what;
    }
}

TEST(SimilarNames, AnswersTwentyAtMost) {
    // Position 0 is one edit away; 1 to 12 hold the query with two units more; 13 to 25
    // are the query itself.
    QList<Name> list = {QStringLiteral("کتب")};
    for (int i = 1; i <= 12; ++i)
        list.append(QStringLiteral("کتابها"));
    for (int i = 13; i <= 25; ++i)
        list.append(QStringLiteral("کتاب"));
    // The 13 exact names come first with no length difference, then the first 7 of the 12 longer
    // ones fill the limit of 20. Position 0 needs an edit, so it is cut off although it is the
    // earliest.
    QList<qsizetype> expected;
    for (qsizetype i = 13; i <= 25; ++i)
        expected.append(i);
    for (qsizetype i = 1; i <= 7; ++i)
        expected.append(i);
    const Utils::SimilarNames names(wordsNamed(list));
    EXPECT_EQ(names.similarTo(QStringLiteral("کتاب")), expected);

    // Nineteen names hold the query: the best of those one edit away comes last.
    QList<Name> nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen.append(QStringLiteral("کتاب"));
    nineteen += {QStringLiteral("کتب"), QStringLiteral("کباب")};
    QList<qsizetype> best(19);
    std::iota(best.begin(), best.end(), qsizetype(0));
    // One place is left. Both remaining names are one edit away, but "کباب" at 20 has the query's
    // length and "کتب" at 19 is a unit shorter, so 20 wins.
    best.append(20);
    EXPECT_EQ(Utils::SimilarNames(wordsNamed(nineteen)).similarTo(QStringLiteral("کتاب")), best);
}

// Edit distance with swaps of neighbours, cell by cell over the whole table.
int editDistance(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Cell d[i][j] is the distance between the first i units of a and the first j of b; the extra
    // row and column stand for the empty prefix.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap builds on the cell from before both units, so a swapped pair cannot be edited
            // again. From "pqrsca" to "pqrsabc" the cost is therefore 3, not a swap plus an
            // insertion.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// The forgiving search as described, name by name.
QList<qsizetype> byDefinition(const QList<Dictionary>& words, const QString& query) {
    const QString folded = Utils::looseFold(query);
    // The empty text is contained in every name, so without this a blank query would answer with
    // names instead of nothing.
    if (folded.isEmpty())
        return {};
    // The limit follows the folded length: two edits from 7 units, one from 3 to 6, none below.
    // With none allowed, a name could pass the edit test just by being equal, and contains() has
    // caught that already.
    const int most = folded.size() >= 7 ? 2 : folded.size() >= 3 ? 1 : 0;
    struct Found {
        int closeness;
        qsizetype difference;
        qsizetype position;
    };
    std::vector<Found> found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A missing name folds to empty text. Its distance is the length of the query, which is
        // above the limit at every length, so it is not found.
        const QString name = Utils::looseFold(words[i].name.value_or(QString()));
        const qsizetype difference = std::abs(name.size() - folded.size());
        if (name.contains(folded)) {
            // Holding the query counts as no edits whatever the extra length; the length
            // difference then puts an exact name ahead of a longer one.
            found.push_back({0, difference, i});
        } else if (const int edits = editDistance(name, folded); edits <= most) {
            found.push_back({edits, difference, i});
        }
    }
    // Positions differ between entries, so no two compare equal and the unstable std::sort still
    // has one possible result.
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return std::tie(x.closeness, x.difference, x.position) <
               std::tie(y.closeness, y.difference, y.position);
    });
    QList<qsizetype> positions;
    for (std::size_t k = 0; k < found.size() && k < 20; ++k)
        positions.append(found[k].position);
    return positions;
}

// A few letters with their other spellings, marks, tatweel, ZWNJ and a space, so that
// random names come close to each other often.
const char16_t kAlphabet[] = {0x0627, 0x0622, 0x0628, 0x0628, 0x062A, 0x062A, 0x06CC,
                              0x064A, 0x06A9, 0x0643, 0x0647, 0x0629, 0x0621, 0x064E,
                              0x0640, 0x200C, u' ',   u'a',   u'b',   u'c'};

QString randomName(QRandomGenerator& random) {
    QString name;
    // Lengths run from 0 to 10 before folding, so both sides of the limits at 3 and 7 units can be
    // reached.
    const int length = random.bounded(11);
    for (int i = 0; i < length; ++i)
        name.append(QChar(kAlphabet[random.bounded(int(std::size(kAlphabet)))]));
    return name;
}

// A name of the list with up to three random edits, or a random text.
QString randomQuery(QRandomGenerator& random, const QList<Dictionary>& words) {
    // About one query in four is unrelated text. The empty list is tested first because there is
    // no name to pick from it.
    if (words.isEmpty() || random.bounded(4) == 0)
        return randomName(random);
    QString query = words[random.bounded(int(words.size()))].name.value_or(QString());
    // Up to three edits goes past the limit of two, so near misses are tried as well as matches.
    const int edits = random.bounded(4);
    for (int e = 0; e < edits; ++e) {
        const QChar letter(kAlphabet[random.bounded(int(std::size(kAlphabet)))]);
        // Position 0 serves an empty query: insert works there, remove does nothing, and the other
        // two cases check the size themselves.
        const qsizetype at = query.isEmpty() ? 0 : random.bounded(int(query.size()));
        switch (random.bounded(4)) {
            case 0:
                query.insert(at, letter);
                break;
            case 1:
                query.remove(at, 1);
                break;
            case 2:
                if (!query.isEmpty())
                    query[at] = letter;
                break;
            default:
                if (at + 1 < query.size())
                    std::swap(query[at], query[at + 1]);
                break;
        }
    }
    return query;
}

QList<Dictionary> randomWords(QRandomGenerator& random, int count) {
    QList<Name> names;
    // About one word in fifteen has no name; a random name may also be empty, so both kinds can
    // occur.
    for (int i = 0; i < count; ++i)
        names.append(random.bounded(15) == 0 ? Name() : Name(randomName(random)));
    return wordsNamed(names);
}

TEST(SimilarNames, AgreesWithTheDefinitionOnRandomNames) {
    QRandomGenerator random(4242);
    for (int round = 0; round < 30; ++round) {
        const QList<Dictionary> words = randomWords(random, 1 + random.bounded(400));
        const Utils::SimilarNames names(words);
        for (int q = 0; q < 200; ++q) {
            const QString query = randomQuery(random, words);
            ASSERT_EQ(names.similarTo(query), byDefinition(words, query)) << shown(query);
        }
    }
}

TEST(SimilarNames, EditsKeepItInStepWithTheList) {
    QRandomGenerator random(777);
    QList<Dictionary> words = randomWords(random, 300);
    Utils::SimilarNames names(words);
    // The loop ends early if removals empty the list, since picking a position needs at least one
    // word.
    for (int step = 0; step < 120 && !words.isEmpty(); ++step) {
        if (random.bounded(3) > 0) {
            const qsizetype position = random.bounded(int(words.size()));
            const Name name = random.bounded(10) == 0 ? Name() : Name(randomName(random));
            words[position].name = name;
            names.setName(position, name);
        } else {
            QList<qsizetype> positions;
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (random.bounded(15) == 0)
                    positions.append(i);
            }
            // Removing from the back keeps the smaller positions valid. The index gets them in
            // ascending order, counted before any removal, and the list of positions can be empty.
            for (qsizetype k = positions.size() - 1; k >= 0; --k)
                words.removeAt(positions[k]);
            names.remove(positions);
        }
        // Size and searches are compared after each step, so an edit that breaks the index is
        // caught before later ones can hide it.
        ASSERT_EQ(names.size(), words.size());
        for (int q = 0; q < 20; ++q) {
            const QString query = randomQuery(random, words);
            ASSERT_EQ(names.similarTo(query), byDefinition(words, query)) << shown(query);
        }
    }
}

}  // namespace
