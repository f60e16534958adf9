/*
 * Reads the crash runs' boxes into plain maps, describes where two such readings differ, and
 * generates the repeatable text the operations store. readStoreFacts goes through the record
 * stores and fails loudly: a missing or repeated key throws instead of being skipped, so a damaged
 * box cannot pass for a smaller one. The store must be set up before it is called.
 */
#include "crash/store_facts.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"

namespace {

template <class Map, class Value>
void insertUnique(Map& map, const std::optional<qint64>& number, Value value, const QString& box) {
    // The test for a number comes first, as `*number` needs one. emplace keeps the entry already
    // there and answers false for a repeated key.
    if (!number || !map.emplace(*number, std::move(value)).second) {
        throw std::runtime_error(
            QStringLiteral("box %1: a record without a local number or with a repeated one")
                .arg(box)
                .toStdString());
    }
}

// Answers an empty string when the maps are equal. Entries of `mine` are checked first, so for
// mine {2: a} and theirs {1: x, 2: b} the answer is "2 differs", not "1 missing here".
template <class Map>
QString firstDifference(const Map& mine, const Map& theirs) {
    for (const auto& [key, value] : mine) {
        auto it = theirs.find(key);
        if (it == theirs.end()) {
            return QStringLiteral("%1 only here").arg(key);
        }
        if (!(it->second == value)) {
            return QStringLiteral("%1 differs").arg(key);
        }
    }
    for (const auto& [key, value] : theirs) {
        if (!mine.count(key)) {
            return QStringLiteral("%1 missing here").arg(key);
        }
    }
    return {};
}

// Whether the box has a file in the home, finished or not.
bool hasFiles(const QString& box) {
    // A box with nothing but its unfinished .bxfc file still counts as having files, so it is
    // opened and read.
    const QString base = QDir(Boxes::store().home()).filePath(box);
    return QFileInfo::exists(base + QLatin1String(".bxf")) ||
           QFileInfo::exists(base + QLatin1String(".bxfc"));
}

}  // namespace

StoreFacts readStoreFacts() {
    StoreFacts facts;
    for (qint64 category : kCrashCategories) {
        // Makes the category's entry before the check below can skip it, so an unwritten box
        // compares equal to the empty entry in the test's model.
        WordsByNumber& words = facts.words[category];
        DictionaryDatabase store(category);
        if (!hasFiles(store.boxName())) {
            continue;  // never written: the program does not open it either
        }
        // The base reading: it throws where the word list of a screen would hide a failure.
        for (const Dictionary& w : store.BaseDatabase<Dictionary>::getAll()) {
            insertUnique(
                words, w.databaseId,
                WordFacts{w.id, w.name.value_or(QString()), w.description.value_or(QString())},
                store.boxName());
        }
    }
    DictionarySuggestionDatabase suggestions;
    for (const DictionarySuggestion& s : suggestions.getAll()) {
        // A suggestion without a category id is recorded under 0, which is none of the crash
        // categories, so it shows up as a difference.
        insertUnique(facts.suggestions, s.databaseId,
                     SuggestionFacts{s.category ? s.category->id.value_or(0) : 0,
                                     s.actionType.value_or(QString()), s.dictionaryDatabaseId,
                                     s.name.value_or(QString()), s.description.value_or(QString())},
                     suggestions.boxName());
    }
    for (const Category& c : CategoryDatabase().getAll()) {
        // Categories are keyed by their own id, not by a local number, so a second record with the
        // same id is an error.
        if (!c.id ||
            !facts.categories.emplace(*c.id, c.savedInDatabaseAt.value_or(QString())).second) {
            throw std::runtime_error("box categories: a category without an id or stored twice");
        }
    }
    return facts;
}

QStringList StoreFacts::differencesFrom(const StoreFacts& other) const {
    QStringList lines;
    for (qint64 category : kCrashCategories) {
        // A category absent on one side is compared as an empty box. Both objects are const here,
        // which rules out operator[].
        const auto mine = words.count(category) ? words.at(category) : WordsByNumber();
        const auto theirs =
            other.words.count(category) ? other.words.at(category) : WordsByNumber();
        const QString d = firstDifference(mine, theirs);
        if (!d.isEmpty()) {
            lines << QStringLiteral("words of %1 (%2 here, %3 there): word %4")
                         .arg(category)
                         .arg(mine.size())
                         .arg(theirs.size())
                         .arg(d);
        }
    }
    if (const QString d = firstDifference(suggestions, other.suggestions); !d.isEmpty()) {
        lines << QStringLiteral("suggestions: %1").arg(d);
    }
    if (const QString d = firstDifference(categories, other.categories); !d.isEmpty()) {
        lines << QStringLiteral("categories: %1").arg(d);
    }
    return lines;
}

// Draws words of 2 to 8 letters separated by single spaces. The caller's state moves on, so a
// second call continues the sequence; zero words give an empty text and leave the state alone.
QString persianText(std::uint64_t& state, int words) {
    static const QString letters = QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");
    QString text;
    for (int w = 0; w < words; ++w) {
        if (w > 0) {
            text += QLatin1Char(' ');
        }
        // A small linear congruential step keeps the text the same in both processes.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift takes the high bits, as the low bits of such a generator repeat after short
        // periods. A remainder of 0 to 6 gives a length of 2 to 8.
        const int length = 2 + static_cast<int>((state >> 33) % 7);
        for (int i = 0; i < length; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            text += letters[static_cast<qsizetype>((state >> 33) % letters.size())];
        }
    }
    return text;
}
