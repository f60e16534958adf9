/*
 * Holds LoadedWords, the word list with its search indexes and sort keys, to the plain functions
 * in Utils and SortUtils, which work on an ordinary list and serve as the reference. Each test
 * builds the same words twice, once as a QList and once as LoadedWords, puts one query or change
 * to both and compares names, positions or local numbers. kNames supplies the hard cases and a
 * generated sample supplies the bulk. The positions LoadedWords returns refer to the list it was
 * built from, so both sides must keep the same order.
 */
#include "words_list_test.h"

#include <QTest>
#include <memory>
#include <numeric>
#include <random>

#include "utils/list_filters.h"
#include "utils/search_rule.h"
#include "utils/sort_utils.h"
#include "words/displayed_words.h"

namespace {

// Passing std::nullopt makes a word that has no name at all, which the tests keep apart from a
// word whose name is the empty text.
Dictionary word(std::optional<QString> name, qint64 databaseId = 0) {
    Dictionary d;
    d.name = std::move(name);
    d.description = QStringLiteral("توضیح");
    d.databaseId = databaseId;
    return d;
}

// Local numbers are position + 1, so the 16 names of kNames get 1 to 16. The extra words that
// tests append use 99 and 100 and so cannot collide with them.
QList<Dictionary> wordsNamed(const QStringList& names) {
    QList<Dictionary> words;
    for (qsizetype i = 0; i < names.size(); ++i) {
        words.append(word(names[i], i + 1));
    }
    return words;
}

// The positions the plain rule keeps, found name by name.
QList<qsizetype> byThePlainRule(const QList<Dictionary>& words, const QString& query) {
    return Utils::indexesMatchingQuery(words, query, &Dictionary::name);
}

QStringList namesOf(const QList<Dictionary>& words) {
    QStringList names;
    for (const Dictionary& w : words) {
        names << w.name.value_or(QStringLiteral("<none>"));
    }
    return names;
}

// Names that put the rule's corners side by side: Arabic and Persian forms,
// marks, a missing and an empty name, and neighbours whose ends and starts
// spell a query together.
const QStringList kNames = {
    QStringLiteral("علي"),            // Arabic yeh U+064A
    QStringLiteral("علی"),            // Persian yeh
    QStringLiteral("آب"),             // alef with madda
    QStringLiteral("اب"),             //
    QStringLiteral("كتاب"),           // Arabic kaf U+0643
    QStringLiteral("کتاب"),           // keheh
    QStringLiteral("مَدرِسِه"),          // fatha, single kasras
    QStringLiteral("مدرسه"),          //
    QStringLiteral("ب"),              // ends with beh ...
    QStringLiteral("ا"),              // ... the next starts with alef: "با" spans them
    QStringLiteral(""),               // empty
    QStringLiteral("قرآن کریم"),      // a space
    QStringLiteral("مؤمن"),           // waw with hamza
    QStringLiteral("می‌رود"),  // zero width non-joiner
    QStringLiteral("Book"),           //
    QStringLiteral("ِِ"),               // two kasras: normalizes to the empty text
};

}  // namespace

// The queries are aimed at kNames. No single name contains "با", but ب at position 8 followed by ا
// at 9 spells it, as does آب followed by اب, so a search that ran across the border between two
// names would report a match here.
void WordsListTest::filterAgreesWithThePlainRule_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << QString();
    QTest::newRow("Persian yeh finds Arabic yeh") << QStringLiteral("ی");
    QTest::newRow("Arabic yeh only as stored") << QStringLiteral("علي");
    QTest::newRow("alef with madda only as stored") << QStringLiteral("آ");
    QTest::newRow("alef beh finds madda") << QStringLiteral("اب");
    QTest::newRow("keheh finds kaf") << QStringLiteral("کتاب");
    QTest::newRow("kaf only as stored") << QStringLiteral("كتاب");
    QTest::newRow("across two names") << QStringLiteral("با");
    QTest::newRow("last letter of a name") << QStringLiteral("ب");
    QTest::newRow("space") << QStringLiteral(" ");
    QTest::newRow("trailing space") << QStringLiteral("قرآن ");
    QTest::newRow("single kasra") << QStringLiteral("ِ");
    QTest::newRow("marked word") << QStringLiteral("مَدرِسِه");
    QTest::newRow("waw") << QStringLiteral("مومن");
    QTest::newRow("non-joiner") << QStringLiteral("می‌");
    QTest::newRow("case-sensitive") << QStringLiteral("book");
    QTest::newRow("longer than any name") << QStringLiteral("قرآن کریم و کتاب");
    QTest::newRow("no such letter") << QStringLiteral("ژ");
}

void WordsListTest::filterAgreesWithThePlainRule() {
    QFETCH(QString, query);
    QList<Dictionary> words = wordsNamed(kNames);
    words.append(word(std::nullopt, 99));  // a word without a name
    const LoadedWords loaded(words);

    QCOMPARE(
        namesOf(
            DisplayedWords(std::make_shared<LoadedWords>(words), loaded.matching(query)).toList()),
        namesOf(Utils::searchDictionaries(words, query)));
    // The check above goes through DisplayedWords; this one compares the bare positions, their
    // order included.
    QCOMPARE(loaded.matching(query), byThePlainRule(words, query));
    // The two halves on their own, whichever the query would pick.
    const auto halfOf = [&](const QList<qsizetype>& positions) {
        QList<Dictionary> kept;
        for (qsizetype p : positions) {
            kept.append(words[p]);
        }
        return namesOf(kept);
    };
    QCOMPARE(halfOf(loaded.index().normalizedContaining(query)),
             namesOf(Utils::getDictionariesNormal(words, query)));
    QCOMPARE(halfOf(loaded.index().storedContaining(query)),
             namesOf(Utils::getDictionariesUnNormal(words, query)));
}

void WordsListTest::filterAgreesOnAGeneratedSample() {
    // Names from letters that normalization folds or keeps, queries cut from
    // the names and made up, typed a letter at a time.
    const QString letters = QStringLiteral("ايیكکآاةهؤوءئبدرسَُِّ ") + QChar(0x200C);
    // The fixed seed gives the same names and queries on each run, so a failure can be repeated.
    // Taking the remainder of rng() keeps that true across standard libraries, whose distributions
    // may differ.
    std::mt19937 rng(2024);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    QStringList names;
    for (int i = 0; i < 5000; ++i) {
        QString name;
        // Lengths run from 0 to 8, so empty names can be part of the sample.
        const int length = pick(9);
        for (int k = 0; k < length; ++k) {
            name += letters[pick(static_cast<int>(letters.size()))];
        }
        names << name;
    }
    const QList<Dictionary> words = wordsNamed(names);
    const LoadedWords loaded(words);
    for (int q = 0; q < 400; ++q) {
        QString query;
        if (q % 2 == 0) {
            const QString& from = names[pick(static_cast<int>(names.size()))];
            // The + 1 lets the cut start at the very end and keeps pick's argument above zero for
            // an empty name. In a name of 5 letters, start 4 with length 3 gives just the last
            // letter; start 5 gives an empty query, which the loop below skips.
            query = from.mid(pick(static_cast<int>(from.size()) + 1), 1 + pick(4));
        } else {
            for (int k = 0, n = 1 + pick(3); k < n; ++k) {
                query += letters[pick(static_cast<int>(letters.size()))];
            }
        }
        // Each beginning of the query is checked as if typed: a query of three letters is compared
        // at lengths 1, 2 and 3.
        for (qsizetype typed = 1; typed <= query.size(); ++typed) {
            const QString prefix = query.left(typed);
            QVERIFY2(loaded.matching(prefix) == byThePlainRule(words, prefix),
                     qPrintable(QStringLiteral("query «%1»").arg(prefix)));
        }
    }
}

void WordsListTest::filterStaysInStepThroughEditsAndRemovals() {
    QList<Dictionary> words = wordsNamed(kNames);
    LoadedWords loaded(words);
    // Makes the same edit in LoadedWords and in the plain list, so that the plain rule can still
    // judge the result afterwards.
    const auto rename = [&](qsizetype position, const QString& name) {
        Dictionary edited = words[position];
        edited.name = name;
        edited.description = QStringLiteral("تازه");
        loaded.setText(position, edited);
        words[position] = edited;
    };
    rename(2, QStringLiteral("كوه آبي"));  // longer, with Arabic forms
    rename(7, QStringLiteral("م"));        // shorter
    rename(0, QString());                  // emptied
    const QList<qsizetype> gone{1, 3, 8, 15};
    const QList<qsizetype> moved = loaded.remove(gone);
    // Removing from the back keeps the remaining positions valid; taking out 1 first would move
    // the word at 3 to 2.
    for (auto it = gone.crbegin(); it != gone.crend(); ++it) {
        words.removeAt(*it);
    }
    QCOMPARE(moved[1], qsizetype(-1));
    // remove() answers with the new position of each old one, and -1 for a word that went.
    // Position 2 has one removed word before it, so it becomes 1; position 14 has three (1, 3 and
    // 8), so it becomes 11.
    QCOMPARE(moved[2], qsizetype(1));
    QCOMPARE(moved[14], qsizetype(11));
    QCOMPARE(namesOf(loaded.words()), namesOf(words));
    // The word now at 1 is the one renamed at 2, so its edited description has to have moved along
    // with it.
    QCOMPARE(loaded.at(1).description, QStringLiteral("تازه"));
    for (const QString& query :
         {QStringLiteral("ی"), QStringLiteral("آب"), QStringLiteral("کوه"), QStringLiteral("م"),
          QStringLiteral("ا"), QStringLiteral("با"), QString()}) {
        QVERIFY2(loaded.matching(query) == byThePlainRule(words, query), qPrintable(query));
    }
}

void WordsListTest::sortKeysGiveTheAlphabetOrder() {
    QList<Dictionary> words = wordsNamed(kNames);
    words.append(word(std::nullopt, 99));
    words.append(word(QStringLiteral("آب"), 100));  // equal to an earlier name
    const LoadedWords loaded(words);
    QList<qsizetype> all(words.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    for (const bool ascending : {true, false}) {
        QList<Dictionary> expected = words;
        SortUtils::sort(expected, ascending);
        QList<Dictionary> sorted;
        for (qsizetype p : loaded.sorted(all, ascending)) {
            sorted.append(words[p]);
        }
        // Local numbers are compared instead of names because two words are called آب, with
        // numbers 3 and 100. Only the numbers show whether such equals come in the same order as
        // in the plain sort, in both directions.
        QList<qint64> expectedIds, sortedIds;
        for (qsizetype i = 0; i < words.size(); ++i) {
            expectedIds << expected[i].databaseId.value_or(-1);
            sortedIds << sorted[i].databaseId.value_or(-1);
        }
        QCOMPARE(sortedIds, expectedIds);
    }
    // A word renamed after a sort sorts by its new name.
    LoadedWords renamed(wordsNamed({QStringLiteral("ب"), QStringLiteral("پ")}));
    // Sorting once before the rename matters: a sort key kept from this call would still be the
    // one for پ and leave the order unchanged below.
    QCOMPARE(renamed.sorted({0, 1}, true), (QList<qsizetype>{0, 1}));
    Dictionary edited = renamed.at(1);
    edited.name = QStringLiteral("ا");
    renamed.setText(1, edited);
    QCOMPARE(renamed.sorted({0, 1}, true), (QList<qsizetype>{1, 0}));
}
