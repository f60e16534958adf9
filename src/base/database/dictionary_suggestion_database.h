#pragma once

#include "database/abstract/base_database.h"
#include "model/category.h"
#include "model/dictionary.h"
#include "model/dictionary_suggestion.h"

// The user's proposals to add, edit or delete words, kept until they are sent,
// in box "dictionary_suggestion". A new proposal is merged with the ones kept
// for the same word, so that the box holds at most one per word in the
// common cases. A word is identified by its local number together with its
// category (local numbers repeat across categories), or by its service id.
class DictionarySuggestionDatabase : public BaseDatabase<DictionarySuggestion> {
  public:
    DictionarySuggestionDatabase() : BaseDatabase(QStringLiteral("dictionary_suggestion")) {}

    // Whether a kept proposal of the same word is an addition / an edit.
    bool isAddedBefore(const DictionarySuggestion& suggestion) const;
    bool isUpdatedBefore(const DictionarySuggestion& suggestion) const;
    // The first such proposal in key order; throws StoreError when none.
    DictionarySuggestion getAddedDictionary(const DictionarySuggestion& suggestion) const;
    DictionarySuggestion getUpdatedDictionary(const DictionarySuggestion& suggestion) const;

    // Keeps a proposal, merging an edit with an earlier proposal of the same
    // word. originalDictionary: the word as the edit screen opened it (for a
    // word with a service id), or an empty word.
    void addSuggestion(DictionarySuggestion suggestion, const Dictionary& originalDictionary);

    // Drops every kept proposal of the category.
    void deleteCategory(const Category& category);

    // What the add and edit screens call after changing a word box.
    //
    // A word was added to category (word: as stored, with its local number).
    void recordAdd(const Dictionary& word, const Category& category);
    // A word was edited; word: as stored, originalDictionary: as above.
    void recordEdit(const Dictionary& word, const Dictionary& originalDictionary);
    // A word was deleted from its box; word: with the texts shown on screen.
    void recordDelete(const Dictionary& word);

  private:
    enum class Action { add, edit, delete_ };
    static DictionarySuggestion proposalFor(Action action, const Dictionary& word);
    static bool sameWord(const DictionarySuggestion& kept, const DictionarySuggestion& s);
    std::optional<DictionarySuggestion> firstOfWord(const DictionarySuggestion& s,
                                                    const QString& actionLabel) const;
};
