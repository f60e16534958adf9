/*
 * Compares DescriptionIndex, which answers searches over a whole list of descriptions, with a
 * plain search that applies the rule to one description after another. Both return positions in
 * the word list, so results can be compared directly. Hand-written cases fix the expected answers,
 * random texts widen the coverage, and further tests move the query through long texts or edit the
 * list. An edit must be made to both the words and the index before they are compared again. The
 * random tests use fixed seeds, so a failing round comes back the same on the next run.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <optional>

#include "utils/description_index.h"
#include "utils/search_rule.h"

namespace {

using Description = std::optional<QString>;

// Spells text by code unit, so that combining marks, which are hard to see or order in an editor,
// are explicit in the test data.
QString units(std::initializer_list<char16_t> codes) {
    QString text;
    for (char16_t c : codes)
        text.append(QChar(c));
    return text;
}

constexpr char16_t kFatha = 0x064E;
constexpr char16_t kKasra = 0x0650;
constexpr char16_t kShadda = 0x0651;
constexpr char16_t kHamza = 0x0621;

// Keeps the order of the descriptions and leaves absent ones absent, so a position in the input is
// also the position a search must report.
QList<Dictionary> wordsWith(const QList<Description>& descriptions) {
    QList<Dictionary> words;
    for (const Description& description : descriptions) {
        Dictionary word;
        word.name = QStringLiteral("واژه");
        word.description = description;
        words.append(word);
    }
    return words;
}

// The rule applied description by description; the empty query finds nothing.
QList<qsizetype> byTheRule(const QList<Dictionary>& words, const QString& query) {
    if (query.isEmpty())
        return {};
    return Utils::indexesMatchingQuery(words, query, &Dictionary::description);
}

// Adds the UTF-16 units to the text, since different queries can look alike in a failure message:
// "ab" becomes "ab [0061 0062 ]". Four digits, a space and the terminator take six of the eight
// bytes in the buffer.
std::string shown(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", c.unicode());
        out += code;
    }
    return text.toStdString() + " [" + out + "]";
}

TEST(DescriptionIndex, AnswersAsTheRuleDescriptionByDescription) {
    const QList<Description> descriptions = {
        QStringLiteral("عفونت حاد ریه"),                                // 0
        QStringLiteral("داروي ضد التهاب"),                              // 1 Arabic yeh
        QStringLiteral("آنتی‌بیوتیک برای عفونت"),  // 2 alef madda, ZWNJ
        std::nullopt,                                                   // 3 absent
        QString(),                                                      // 4 empty
        QStringLiteral("كلیه و قلب"),                                   // 5 Arabic kaf
        QStringLiteral("ب") + units({kFatha, 0x062F, kShadda}) + QStringLiteral("ر"),  // 6 marks
        QStringLiteral("Heart Failure"),                                               // 7
        QStringLiteral("مسئله") + units({kKasra, kHamza, kKasra}),  // 8 normalizes to a kasra pair
        QStringLiteral("ریه"),                                      // 9 last
    };
    const QList<Dictionary> words = wordsWith(descriptions);
    const Utils::DescriptionIndex index(words);
    // The form of the query decides which text is searched. For example, the query with a plain
    // alef finds description 2 through its normalized text, while the one with alef madda finds it
    // as stored. Likewise the Persian yeh finds six descriptions, but the Arabic yeh only the one
    // stored with it.
    const struct {
        QString query;
        QList<qsizetype> expected;
    } cases[] = {
        {QString(), {}},
        // In normal form: looked for in the normalized descriptions.
        {QStringLiteral("عفونت"), {0, 2}},
        {QStringLiteral("ی"), {0, 1, 2, 5, 8, 9}},
        {QStringLiteral("انتی"), {2}},
        {QStringLiteral("کلیه"), {5}},
        {QStringLiteral("بدر"), {6}},
        {QStringLiteral("مسیله"), {8}},
        {QStringLiteral("ریه"), {0, 9}},
        {QStringLiteral("عفونت حاد ریه"), {0}},
        {QStringLiteral("ه"), {0, 1, 5, 8, 9}},
        // Out of normal form: looked for in the descriptions as stored.
        {QStringLiteral("آنتی"), {2}},
        {QStringLiteral("داروي"), {1}},
        {QStringLiteral("ي"), {1}},
        {QStringLiteral("ك"), {5}},
        {units({0x062F, kShadda}), {6}},
        {units({kKasra, kKasra}), {}},  // the pair is only in the normalized text
        {units({kKasra, kHamza}), {8}},
        // Exact, case-sensitive units; not trimmed.
        {QStringLiteral("heart"), {}},
        {QStringLiteral("Heart "), {7}},
        {QStringLiteral("e"), {7}},
        {QStringLiteral(" ریه"), {0}},
        {QStringLiteral("ریه "), {}},
        {QStringLiteral("‌"), {2}},  // ZWNJ alone
        // Across two neighbouring descriptions: no word holds it.
        {QStringLiteral("ریهداروی"), {}},
        {QStringLiteral("قلبب"), {}},
        {QStringLiteral("Failureمسیله"), {}},
        {QStringLiteral("التهابآنتی"), {}},
    };
    for (const auto& c : cases) {
        // Checked against the written answer as well as the rule, because an error shared by the
        // index and the rule would pass the second check alone.
        EXPECT_EQ(index.matching(c.query), c.expected) << shown(c.query);
        EXPECT_EQ(index.matching(c.query), byTheRule(words, c.query)) << shown(c.query);
    }
    // Absent and empty descriptions count too, ten in all here; otherwise the positions after them
    // would shift.
    EXPECT_EQ(index.size(), descriptions.size());
    // An index with no words and one whose words have no text both leave nothing to search, and
    // must still answer.
    EXPECT_TRUE(Utils::DescriptionIndex().matching(QStringLiteral("ی")).isEmpty());
    EXPECT_TRUE(Utils::DescriptionIndex(wordsWith({std::nullopt, QString()}))
                    .matching(QStringLiteral("a"))
                    .isEmpty());
}

// Units that normalization folds or removes, their normal forms, and a few others.
const char16_t kAlphabet[] = {0x064A, 0x06CC, 0x0643, 0x06A9, 0x0622, 0x0627, kHamza, 0x0629,
                              0x0647, 0x0624, 0x0648, 0x0626, kFatha, kKasra, kKasra, kShadda,
                              0x064F, 0x064B, 0x0628, 0x0631, u' ',   0x200C, u'a',   u'A'};

// The length runs from 0 to longest inclusive, because bounded excludes its limit. Empty texts
// therefore occur, also among the queries. Kasra stands twice in the alphabet and is drawn twice
// as often as the other units, which makes pairs of it more likely.
QString randomText(QRandomGenerator& random, int longest) {
    QString text;
    const int length = random.bounded(longest + 1);
    for (int i = 0; i < length; ++i)
        text.append(QChar(kAlphabet[random.bounded(int(std::size(kAlphabet)))]));
    return text;
}

Description randomDescription(QRandomGenerator& random) {
    // About one description in ten is absent; the others have 0 to 40 units, so empty and absent
    // both turn up.
    if (random.bounded(10) == 0)
        return std::nullopt;
    return randomText(random, 40);
}

// Queries that find something and that do not: pieces of the descriptions as stored and
// normalized, pieces running over from one description into the next, and random ones.
QStringList queriesFor(const QList<Dictionary>& words, QRandomGenerator& random, int count) {
    QStringList queries;
    // Joined without a separator, so a piece cut from it can begin in one description and end in
    // the next.
    QString joined;
    for (const Dictionary& word : words)
        joined += word.description.value_or(QString());
    const QString normalized = Utils::normalize(joined);
    while (queries.size() < count) {
        // Kind 0 cuts from the normalized text, 1 and 2 from the stored text, and 3 makes a random
        // query. If all descriptions are empty, there is nothing to cut and every query is random.
        const int kind = random.bounded(4);
        if (kind == 3 || joined.isEmpty()) {
            queries.append(randomText(random, 4));
            continue;
        }
        const QString& from = kind == 0 ? normalized : joined;
        // Normalizing can remove units, so this text may be empty although the joined one is not.
        // Drawing again still ends, as the other kinds add a query.
        if (from.isEmpty())
            continue;
        const qsizetype start = random.bounded(int(from.size()));
        // At least one unit and at most eight, never past the end: with 10 units and start 7, min
        // gives 3 and the length is 1 to 3.
        const qsizetype length = 1 + random.bounded(std::min(8, int(from.size() - start)));
        queries.append(from.mid(start, length));
    }
    return queries;
}

// A failed ASSERT leaves only this function, so the calling test goes on with its next round or
// step.
void expectAgreement(const Utils::DescriptionIndex& index, const QList<Dictionary>& words,
                     const QStringList& queries) {
    for (const QString& query : queries)
        ASSERT_EQ(index.matching(query), byTheRule(words, query)) << shown(query);
}

TEST(DescriptionIndex, AgreesWithTheRuleOnRandomTexts) {
    QRandomGenerator random(8125);
    for (int round = 0; round < 20; ++round) {
        QList<Description> descriptions;
        const int count = 1 + random.bounded(300);
        for (int i = 0; i < count; ++i)
            descriptions.append(randomDescription(random));
        const QList<Dictionary> words = wordsWith(descriptions);
        const Utils::DescriptionIndex index(words);
        expectAgreement(index, words, queriesFor(words, random, 300));
    }
}

// Long descriptions with the query at every distance from their ends, so that hits fall
// at each place of a block of units the search compares at once, and at the very end.
TEST(DescriptionIndex, FindsTheQueryAtEveryPlaceNearTheEnds) {
    const QString query = QStringLiteral("قلب");
    for (int before = 0; before < 40; ++before) {
        for (int after = 0; after < 20; ++after) {
            // The filler repeats the last letter of the query, so the text before a hit is full of
            // partial matches.
            const QString filler = QString(before, QChar(0x0628));
            // The first description holds the whole query and grows to 39 + 3 + 19 = 61 units. The
            // second ends with the query's first two letters and the third begins with its last,
            // so the query also appears across their border, where it must not count.
            const QList<Dictionary> words =
                wordsWith({filler + query + QString(after, u'x'),
                           QString(after, u'x') + query.first(2), query.sliced(2) + filler});
            const Utils::DescriptionIndex index(words);
            ASSERT_EQ(index.matching(query), QList<qsizetype>{0}) << before << " " << after;
            // The two-letter query ends exactly at the end of the second description, which must
            // be found there.
            ASSERT_EQ(index.matching(query.first(2)), (QList<qsizetype>{0, 1}))
                << before << " " << after;
        }
    }
}

TEST(DescriptionIndex, EditsKeepItInStepWithTheList) {
    QRandomGenerator random(31337);
    QList<Description> descriptions;
    for (int i = 0; i < 200; ++i)
        descriptions.append(randomDescription(random));
    QList<Dictionary> words = wordsWith(descriptions);
    Utils::DescriptionIndex index(words);
    // Stops once the removals have emptied the list, since there would be no position left to draw
    // for an edit.
    for (int step = 0; step < 150 && !words.isEmpty(); ++step) {
        // Two steps in three replace a description; the others remove about one word in twenty,
        // sometimes none.
        if (random.bounded(3) > 0) {
            const qsizetype position = random.bounded(int(words.size()));
            // Longer, shorter, absent; in normal form or not.
            const Description description = randomDescription(random);
            words[position].description = description;
            index.setDescription(position, description);
        } else {
            QList<qsizetype> positions;
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (random.bounded(20) == 0)
                    positions.append(i);
            }
            // Removed from the back, so the positions still to come stay valid. The index takes
            // the whole ascending list at once, with positions counted before any removal.
            for (qsizetype k = positions.size() - 1; k >= 0; --k)
                words.removeAt(positions[k]);
            index.remove(positions);
        }
        // Compared first, because with different sizes the positions in the two results would no
        // longer mean the same words.
        ASSERT_EQ(index.size(), words.size());
        expectAgreement(index, words, queriesFor(words, random, 40));
    }
}

TEST(DescriptionIndex, RemovingFirstLastAndEveryWord) {
    QList<Dictionary> words = wordsWith({QStringLiteral("الف"), QStringLiteral("كاف"),
                                         QStringLiteral("ب"), QStringLiteral("كاف الف")});
    Utils::DescriptionIndex index(words);
    // Takes the first and last words together, so the two in the middle move from positions 1 and
    // 2 to 0 and 1.
    index.remove({0, 3});
    EXPECT_EQ(index.matching(QStringLiteral("الف")), QList<qsizetype>{});
    EXPECT_EQ(index.matching(QStringLiteral("كاف")), QList<qsizetype>{0});
    EXPECT_EQ(index.matching(QStringLiteral("ب")), QList<qsizetype>{1});
    index.setDescription(1, QStringLiteral("كب"));
    // The Persian kaf is in normal form and matches both normalized descriptions; the Arabic kaf
    // below matches both as stored.
    EXPECT_EQ(index.matching(QStringLiteral("ک")), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(index.matching(QStringLiteral("ك")), (QList<qsizetype>{0, 1}));
    index.setDescription(0, QStringLiteral("کاف"));  // now in normal form
    // Description 0 is now stored with the Persian kaf, so the Arabic one must no longer find it;
    // a hit would mean that the old text is still searched.
    EXPECT_EQ(index.matching(QStringLiteral("ك")), QList<qsizetype>{1});
    // Removing every word must leave a working index that finds nothing.
    index.remove({0, 1});
    EXPECT_EQ(index.size(), 0);
    EXPECT_EQ(index.matching(QStringLiteral("ب")), QList<qsizetype>{});
}

}  // namespace
