#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/comment.h"
#include "model/dictionary.h"

// The values keep their numbers: 2 is not used.
enum class DictionaryDetailStatus {
    init = 0,
    showWarningMessage = 1,
    comments_loading = 3,
    comments_loaded = 4,
};

struct DictionaryDetailState {
    DictionaryDetailStatus status = DictionaryDetailStatus::init;
    Dictionary dictionary;
    QString warningMessage;
    QList<Comment> comments;

    // Keeps the word and the comments; keeps the warning when none is given.
    DictionaryDetailState copyWith(DictionaryDetailStatus next,
                                   std::optional<QString> warning = std::nullopt) const {
        DictionaryDetailState copy = *this;
        copy.status = next;
        if (warning) {
            copy.warningMessage = *warning;
        }
        return copy;
    }
};
