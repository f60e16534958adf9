#pragma once

#include <QCoroTask>

#include "core/cubit.h"
#include "model/inbox_message.h"
#include "page/inbox_message_page/inbox_message_state.h"

class InboxMessageRepository;

// One open message: tells the service it was read.
class InboxMessageCubit : public Cubit<InboxMessageState> {
    Q_OBJECT
  public:
    explicit InboxMessageCubit(InboxMessageRepository& repository, QObject* parent = nullptr);

    // Marks the message read at the service unless it already is.
    QCoro::Task<void> onInitState(InboxMessage message);

  private:
    InboxMessageRepository& repository_;
};
