#pragma once

#include "database/abstract/base_database.h"
#include "model/word_mark.h"

// Marks of words, one box per list, oldest first in key order: every change appends, so the
// newest mark is always the last.
class WordMarkDatabase : public BaseDatabase<WordMark> {
  public:
    using BaseDatabase::BaseDatabase;

    // Every mark, the newest first.
    QList<WordMark> newestFirst() const;
    // Whether the box holds a mark of `word`.
    bool contains(const Dictionary& word) const;

    // Stores `mark` as the newest. An earlier mark of the same word gives way to it in the
    // same write (the word moves to the top); then the oldest marks beyond `limit` leave.
    void putNewest(const WordMark& mark, qsizetype limit = kNoLimit);
    // Removes every mark of the word `mark` names; false when there was none.
    bool removeWord(const WordMark& mark);

    static constexpr qsizetype kNoLimit = -1;
};

// The words opened on their screen, at most kLimit, in box "recent_words".
class RecentWordsDatabase : public WordMarkDatabase {
  public:
    static constexpr qsizetype kLimit = 500;

    RecentWordsDatabase() : WordMarkDatabase(QStringLiteral("recent_words")) {}

    // `word` was opened: it becomes the newest (a word that cannot be named is not kept).
    void recordOpened(const Dictionary& word);
};

// The words marked with the star, in box "marked_words".
class MarkedWordsDatabase : public WordMarkDatabase {
  public:
    MarkedWordsDatabase() : WordMarkDatabase(QStringLiteral("marked_words")) {}

    // Marks `word`, or takes its mark away. Answers whether it is marked now.
    bool toggle(const Dictionary& word);
};
