#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/comment.h"
#include "model/dictionary.h"

enum class EditDictionaryStatus {
    init,
    show_edited_toast,
    show_removed_toast,
    showWarningMessage,
    showSuccessMessage,
    no_change,
    save_alert,
    remove_alert,
    comments_loading,
    comments_loaded,
    // The service took the comment being sent: its text may leave the field.
    comment_sent,
    empty,
    edited,
    removed,
    exit,
};

struct EditDictionaryState {
    EditDictionaryStatus status = EditDictionaryStatus::init;
    bool editMood = false;  // the fields are editable
    Dictionary dictionary;
    QList<Comment> comments;
    QString warningMessage;
    QString successMessage;

    // An absent field means keep the old value. A given one is taken even when it is empty or
    // false: an empty warningMessage clears the text, while leaving it out keeps the last warning.
    // Leaving out the status repeats the previous one.
    struct Changes {
        std::optional<EditDictionaryStatus> status = std::nullopt;
        std::optional<bool> editMood = std::nullopt;
        std::optional<QString> warningMessage = std::nullopt;
        std::optional<QString> successMessage = std::nullopt;
    };
    // Keeps every field not given (the word and the comments always).
    EditDictionaryState copyWith(const Changes& changes) const {
        EditDictionaryState copy = *this;
        copy.status = changes.status.value_or(status);
        copy.editMood = changes.editMood.value_or(editMood);
        copy.warningMessage = changes.warningMessage.value_or(warningMessage);
        copy.successMessage = changes.successMessage.value_or(successMessage);
        return copy;
    }
};
