#pragma once

#include <optional>

#include "model/dictionary.h"
#include "words/displayed_words.h"

// The state record of the two word screens (a category's words and the search
// over every word); they differ only in their status enumeration.
template <class Status>
struct WordListState {
    Status status = Status::loading;
    std::optional<Dictionary> selectedDictionary;  // the word tapped last
    DisplayedWords dictionaries;                   // the words shown, in display order
    QList<WordSection> sections;                   // shown after them, each under its title

    // Keeps the words and, when none is given, the selected word.
    WordListState copyWith(Status newStatus,
                           std::optional<Dictionary> newSelected = std::nullopt) const {
        WordListState next = *this;
        next.status = newStatus;
        if (newSelected) {
            next.selectedDictionary = std::move(newSelected);
        }
        return next;
    }
};
