#pragma once

#include <QCoroTask>
#include <QString>

#include "model/dictionary.h"
#include "words/displayed_words.h"

// What a word screen's page asks of its state holder, whichever of the two
// screens it is: the search bar, the list, pull-to-refresh and the edit
// screen's results go through these.
class WordListActions {
  public:
    virtual ~WordListActions() = default;

    virtual void onTextSearchChange(const QString& text) = 0;
    virtual QCoro::Task<void> onAscendingTap() = 0;
    virtual QCoro::Task<void> onDescendingTap() = 0;
    virtual void onDictionaryItemTap(const Dictionary& word) = 0;
    virtual QCoro::Task<void> onRefresh() = 0;
    virtual void onPopItemEdited(const Dictionary& word) = 0;
    virtual void onPopItemRemoved(const Dictionary& word) = 0;

    // The words shown now, and the search text as the state holder has it.
    virtual const DisplayedWords& shownWords() const = 0;
    // Titled groups of words shown after them (none by default).
    virtual QList<WordSection> shownSections() const { return {}; }
    virtual const QString& searchText() const = 0;
};
