/*
 * Keeps the user's word proposals merged while they wait to be sent. The record functions build a
 * proposal from the stored word, look for an earlier one of the same word, and then store, rewrite
 * or remove. The label in actionType tells additions, edits and deletions apart, and every lookup
 * compares it or the word's identity against all kept proposals. The word box must be changed
 * first, because the proposals carry the word's local number.
 */
#include "database/dictionary_suggestion_database.h"

#include "model/suggestion_labels.h"

namespace {
const QString& label(SuggestionActionKey key) {
    return suggestionActionType[key];
}

// A missing category and a category without an id both give an empty result, so sameWord() treats
// the two alike.
std::optional<qint64> categoryIdOf(const SharedRecord<Category>& category) {
    return category ? category->id : std::nullopt;
}
}  // namespace

// Both parts must agree: word 5 of category 2 and word 5 of category 3 are different words.
bool DictionarySuggestionDatabase::sameWord(const DictionarySuggestion& kept,
                                            const DictionarySuggestion& s) {
    return kept.dictionaryDatabaseId == s.dictionaryDatabaseId &&
           categoryIdOf(kept.category) == categoryIdOf(s.category);
}

// Reads all kept proposals on each call, so asking isAddedBefore() and then getAddedDictionary()
// scans them twice.
std::optional<DictionarySuggestion> DictionarySuggestionDatabase::firstOfWord(
    const DictionarySuggestion& s, const QString& actionLabel) const {
    for (DictionarySuggestion& kept : getAll()) {
        if (sameWord(kept, s) && kept.actionType == actionLabel) {
            return kept;
        }
    }
    return std::nullopt;
}

bool DictionarySuggestionDatabase::isAddedBefore(const DictionarySuggestion& s) const {
    return firstOfWord(s, label(SuggestionActionKey::add)).has_value();
}

bool DictionarySuggestionDatabase::isUpdatedBefore(const DictionarySuggestion& s) const {
    return firstOfWord(s, label(SuggestionActionKey::edit)).has_value();
}

DictionarySuggestion DictionarySuggestionDatabase::getAddedDictionary(
    const DictionarySuggestion& s) const {
    if (auto found = firstOfWord(s, label(SuggestionActionKey::add))) {
        return *found;
    }
    // Reached when the caller did not ask isAddedBefore() first, as recordEdit() and
    // recordDelete() do.
    throw StoreError(boxName(), QStringLiteral("no add proposal for that word"));
}

DictionarySuggestion DictionarySuggestionDatabase::getUpdatedDictionary(
    const DictionarySuggestion& s) const {
    if (auto found = firstOfWord(s, label(SuggestionActionKey::edit))) {
        return *found;
    }
    throw StoreError(boxName(), QStringLiteral("no edit proposal for that word"));
}

void DictionarySuggestionDatabase::addSuggestion(DictionarySuggestion suggestion,
                                                 const Dictionary& originalDictionary) {
    // Additions and deletions are stored as they come; only other proposals, the edits, go through
    // the merge below.
    if (suggestion.actionType == label(SuggestionActionKey::add) ||
        suggestion.actionType == label(SuggestionActionKey::delete_)) {
        BaseDatabase::add(suggestion);
        return;
    }

    std::optional<DictionarySuggestion> earlier;
    for (DictionarySuggestion& kept : getAll()) {
        // The service id decides when the new proposal has one; otherwise the local number and
        // category do. With dictionaryId 40, a kept proposal matches only if its own dictionaryId
        // is 40, whatever its local number.
        const bool match = suggestion.dictionaryId ? kept.dictionaryId == suggestion.dictionaryId
                                                   : sameWord(kept, suggestion);
        if (match) {
            earlier = std::move(kept);
            break;
        }
    }

    if (!earlier) {
        // The first edit remembers the texts from before it, unless the caller has already filled
        // them in. An empty originalDictionary has no id and leaves them unset.
        if (originalDictionary.id && !suggestion.originalName) {
            suggestion.originalName = originalDictionary.name;
            suggestion.originalDescription = originalDictionary.description;
        }
        BaseDatabase::add(suggestion);
        return;
    }

    // Taking over the earlier proposal's databaseId makes update() write over that record instead
    // of leaving two for the word.
    suggestion.databaseId = earlier->databaseId;
    if (originalDictionary.id) {
        // The oldest texts win. A word renamed from A to B and then to C keeps originalName A,
        // although originalDictionary says B by the second edit.
        if (earlier->originalName) {
            suggestion.originalName = earlier->originalName;
            suggestion.originalDescription = earlier->originalDescription;
        } else {
            suggestion.originalName = originalDictionary.name;
            suggestion.originalDescription = originalDictionary.description;
        }
    }
    // Without a service id the merged proposal is about a word known only here, so it is kept as
    // an addition whatever its label was.
    if (!suggestion.dictionaryId) {
        suggestion.actionType = label(SuggestionActionKey::add);
    }
    update(suggestion);
}

// Works on a list read beforehand, so removing a proposal does not disturb the loop; each match is
// a removal of its own.
void DictionarySuggestionDatabase::deleteCategory(const Category& category) {
    for (const DictionarySuggestion& kept : getAll()) {
        if (categoryIdOf(kept.category) == category.id) {
            remove(kept);
        }
    }
}

// Every new proposal starts in the waiting status and carries both the local number and the
// service id of the word, so that later lookups can match on either.
DictionarySuggestion DictionarySuggestionDatabase::proposalFor(Action action,
                                                               const Dictionary& word) {
    const SuggestionActionKey key = action == Action::add    ? SuggestionActionKey::add
                                    : action == Action::edit ? SuggestionActionKey::edit
                                                             : SuggestionActionKey::delete_;
    return DictionarySuggestion(label(key), word.name, suggestionStatus[SuggestionStatusKey::wait],
                                word.category, std::nullopt, word.description, word.databaseId,
                                word.id);
}

// The category passed in replaces the word's own, and the service id is cleared, so the proposal
// is found again by local number and category alone.
void DictionarySuggestionDatabase::recordAdd(const Dictionary& word, const Category& category) {
    DictionarySuggestion p = proposalFor(Action::add, word);
    p.category = SharedRecord<Category>(category);
    p.dictionaryId = std::nullopt;
    BaseDatabase::add(p);
}

void DictionarySuggestionDatabase::recordEdit(const Dictionary& word,
                                              const Dictionary& originalDictionary) {
    DictionarySuggestion p = proposalFor(Action::edit, word);
    // An addition that is edited stays an addition with the newest texts: a word added as A and
    // changed to B leaves one add proposal named B. Only other words go on to the edit merge.
    if (isAddedBefore(p)) {
        DictionarySuggestion added = getAddedDictionary(p);
        added.name = word.name;
        added.description = word.description;
        if (originalDictionary.id && !added.originalName) {
            added.originalName = originalDictionary.name;
            added.originalDescription = originalDictionary.description;
        }
        update(added);
        return;
    }
    addSuggestion(std::move(p), originalDictionary);
}

// The order of the checks matters: an addition is cancelled outright, then an edit is either
// dropped or turned into the deletion, and only a word with neither gets a fresh delete proposal.
void DictionarySuggestionDatabase::recordDelete(const Dictionary& word) {
    DictionarySuggestion p = proposalFor(Action::delete_, word);
    if (isAddedBefore(p)) {
        remove(getAddedDictionary(p));  // a word that only existed here leaves no trace
        return;
    }
    if (isUpdatedBefore(p)) {
        const DictionarySuggestion edited = getUpdatedDictionary(p);
        // The edited word has no service id, so there is nothing to ask the service to delete.
        if (!edited.dictionaryId) {
            remove(edited);
            return;
        }
        // The deletion carries the word's texts from before the user's edits, and takes the
        // edit's place in one write.
        p.originalName = edited.originalName;
        p.name = edited.originalName;
        p.originalDescription = edited.originalDescription;
        p.description = edited.originalDescription;
        replace(edited, p);
        return;
    }
    BaseDatabase::add(p);
}
