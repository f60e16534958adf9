/*
 * A snapshot of the suggestions list and its two message texts, with a status that tells a
 * listener how to read it. A message text stays in later copies, so it counts only together with
 * its status.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/dictionary_suggestion.h"

enum class ListSuggestionsStatus {
    loading,
    loadingMore,
    loaded,
    showWarningMessage,
    showSuccessMessage,
    showSendWarningDialog,
};

struct ListSuggestionsState {
    ListSuggestionsStatus status = ListSuggestionsStatus::loaded;
    // The suggestions shown, in display order.
    QList<DictionarySuggestion> suggestions;
    QString warningMessage;
    QString successMessage;

    // An omitted text keeps its old value, while a passed empty string replaces it.
    ListSuggestionsState copyWith(ListSuggestionsStatus next,
                                  std::optional<QString> warning = std::nullopt,
                                  std::optional<QString> success = std::nullopt) const {
        ListSuggestionsState copy = *this;
        copy.status = next;
        if (warning) {
            copy.warningMessage = *warning;
        }
        if (success) {
            copy.successMessage = *success;
        }
        return copy;
    }
};
