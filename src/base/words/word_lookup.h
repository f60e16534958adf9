#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class LoadedWords;

// What a text copied in another program finds among the downloaded words, for the look-up
// window: the best entry first, then a few other matches.
struct WordLookup {
    enum class Found {
        name,     // a word is named exactly the text (both normalized)
        filter,   // the text is part of some names (the word lists' filter rule)
        similar,  // no name holds the text; names close to it
        nothing,
    };

    // The text as looked up: its first line that holds more than white space, trimmed,
    // at most kLongestText units (a cut never splits a surrogate pair).
    static constexpr qsizetype kLongestText = 64;
    // The other matches listed after the best one.
    static constexpr qsizetype kMostOthers = 8;

    QString text;
    Found found = Found::nothing;
    // Positions in the word list; the first is the best entry. Empty when nothing is found.
    QList<qsizetype> positions;

    static QString clip(QStringView copied);
    // Looks `copied` up (clipped first) in `words`, which has its text indexes built for the
    // similar names.
    static WordLookup find(const LoadedWords& words, QStringView copied);
};
