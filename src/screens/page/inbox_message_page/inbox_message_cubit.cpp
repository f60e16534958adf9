/*
 * Reports an opened message as read to the repository and emits a state only when that fails.
 */
#include "page/inbox_message_page/inbox_message_cubit.h"

#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/inbox_message_repository.h"
#include "core/coro.h"

InboxMessageCubit::InboxMessageCubit(InboxMessageRepository& repository, QObject* parent)
    : Cubit(InboxMessageState{}, parent), repository_(repository) {}

QCoro::Task<void> InboxMessageCubit::onInitState(InboxMessage message) {
    // A missing read flag counts as unread, so the service is still told.
    if (message.isRead.value_or(false)) {
        co_return;
    }
    const LoadTicket ticket(this);
    auto call = repository_.readInbox(std::move(message));
    auto result = co_await std::move(call);
    // Success needs no emission, as the page shows the message already.
    if (ticket.stale() || result.isSuccess()) {
        co_return;
    }
    emitState(InboxMessageState{InboxMessageStatus::showWarningMessage,
                                NetworkExceptions::getErrorMessage(result.error())});
}
