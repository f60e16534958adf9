/*
 * Describes the inbox as a status plus its data, where the status says which event the page should
 * react to. with() changes the status alone, so messages, selection, count and the last warning
 * text carry over.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/inbox_message.h"

enum class InboxListStatus {
    loading,
    loaded,
    showWarningMessage,
    inbox_unread_count_changed,
    navigate_to_inbox_message_page,
};

struct InboxListState {
    InboxListStatus status = InboxListStatus::loaded;
    // In the order the service sent them.
    QList<InboxMessage> messages;
    // The message last tapped.
    std::optional<InboxMessage> selectedMessage;
    QString warningMessage;
    int unReadCount = 0;

    InboxListState with(InboxListStatus next) const {
        InboxListState copy = *this;
        copy.status = next;
        return copy;
    }
};
