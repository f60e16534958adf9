#pragma once

#include <QCoroTask>

#include "core/cubit.h"
#include "page/inbox_list_page/inbox_list_state.h"

class InboxMessageRepository;

// The inbox list, shared by the whole process: the drawer reads its unread
// count, the list page its messages. Nothing of it is stored locally.
class InboxListCubit : public Cubit<InboxListState> {
    Q_OBJECT
  public:
    explicit InboxListCubit(InboxMessageRepository& repository, QObject* parent = nullptr);

    // Loads the messages from the service.
    QCoro::Task<void> onInitState();
    QCoro::Task<void> onRefresh() { return onInitState(); }
    // The user tapped a message card.
    void onItemClick(const InboxMessage& message);
    // The message page closed: the message it showed is read now.
    void onPopBackFromInboxMessagePage();
    // Fetches the unread count; kept without an emission (the drawer reads it
    // when it is built). A failure changes nothing.
    QCoro::Task<void> getUnReadCount();

  private:
    InboxMessageRepository& repository_;
};
