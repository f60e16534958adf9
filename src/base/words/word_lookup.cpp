/*
 * Clips the copied text to one short line, then looks for names containing it and turns to similar
 * names only when there are none. The containing names are put in alphabet order, with an exact
 * match moved to the front.
 */
#include "words/word_lookup.h"

#include <QStringTokenizer>

#include "utils/normalize.h"
#include "words/loaded_words.h"

QString WordLookup::clip(QStringView copied) {
    for (const QStringView line : QStringTokenizer(copied, u'\n')) {
        QStringView kept = line.trimmed();
        if (kept.isEmpty()) {
            continue;
        }
        if (kept.size() > kLongestText) {
            qsizetype end = kLongestText;
            // If units 63 and 64 form a surrogate pair, the cut falls at 63 and drops the whole
            // pair.
            if (kept[end - 1].isHighSurrogate()) {
                --end;
            }
            kept = kept.first(end).trimmed();
        }
        return kept.toString();
    }
    return {};
}

WordLookup WordLookup::find(const LoadedWords& words, QStringView copied) {
    WordLookup lookup;
    lookup.text = clip(copied);
    if (lookup.text.isEmpty()) {
        return lookup;
    }
    // The normal form is looked for in the normalized names, whatever way the other program
    // wrote the word.
    const QString query = Utils::normalize(lookup.text);
    QList<qsizetype> named = words.sorted(words.matching(query), true);
    if (!named.isEmpty()) {
        lookup.found = Found::filter;
        for (qsizetype i = 0; i < named.size(); ++i) {
            const QString name = Utils::normalize(words.at(named[i]).name.value_or(QString()));
            if (name.trimmed() == query) {
                lookup.found = Found::name;
                // Moving the match before the list is shortened matters: an exact name at place 30
                // would otherwise be lost when nine are kept.
                named.move(i, 0);
                break;
            }
        }
        lookup.positions = named;
    } else {
        lookup.positions = words.similarTo(lookup.text);
        if (!lookup.positions.isEmpty()) {
            lookup.found = Found::similar;
        }
    }
    if (lookup.positions.size() > kMostOthers + 1) {
        lookup.positions.resize(kMostOthers + 1);
    }
    return lookup;
}
