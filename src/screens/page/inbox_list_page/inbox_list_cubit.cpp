/*
 * Keeps the inbox messages, the unread count and the selected message in one state, and fills them
 * from the repository. Changes that a page must react to are emitted, while the read mark and the
 * fetched count are written silently through mutableState(). A tap stores the selection before
 * navigation is emitted, and onPopBackFromInboxMessagePage later uses that selection to find the
 * message to mark.
 */
#include "page/inbox_list_page/inbox_list_cubit.h"

#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/inbox_message_repository.h"
#include "core/coro.h"

InboxListCubit::InboxListCubit(InboxMessageRepository& repository, QObject* parent)
    : Cubit(InboxListState{}, parent), repository_(repository) {}

QCoro::Task<void> InboxListCubit::onInitState() {
    const LoadTicket ticket(this);
    emitState(state().with(InboxListStatus::loading));
    auto call = repository_.getInboxMessages();
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isSuccess()) {
        InboxListState next = state().with(InboxListStatus::loaded);
        next.messages = std::move(result.data());
        emitState(std::move(next));
        co_return;
    }
    InboxListState warning = state().with(InboxListStatus::showWarningMessage);
    warning.warningMessage = NetworkExceptions::getErrorMessage(result.error());
    emitState(std::move(warning));
    // Emitted after a failure too, so that the page leaves its loading look and ends the pull
    // gesture.
    emitState(state().with(InboxListStatus::loaded));
}

void InboxListCubit::onItemClick(const InboxMessage& message) {
    mutableState().selectedMessage = message;
    // A message without a read flag does not change the count. With 3 unread, tapping one flagged
    // false gives 2.
    if (message.isRead.has_value() && !*message.isRead) {
        InboxListState next = state().with(InboxListStatus::inbox_unread_count_changed);
        next.unReadCount = state().unReadCount - 1;
        emitState(std::move(next));
    }
    emitState(state().with(InboxListStatus::navigate_to_inbox_message_page));
}

void InboxListCubit::onPopBackFromInboxMessagePage() {
    const auto& selected = state().selectedMessage;
    // Without an id the selection cannot be matched to a list entry, so nothing is marked.
    if (!selected || !selected->id) {
        return;
    }
    for (InboxMessage& message : mutableState().messages) {
        if (message.id == selected->id) {
            message.isRead = true;
            return;
        }
    }
}

QCoro::Task<void> InboxListCubit::getUnReadCount() {
    const LoadTicket ticket(this);
    auto call = repository_.getUnReadCount();
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isSuccess()) {
        // A successful answer that carries no count is stored as 0.
        mutableState().unReadCount = static_cast<int>(result.data().count.value_or(0));
    }
}
