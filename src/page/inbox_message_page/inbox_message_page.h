#pragma once

#include "app/page.h"
#include "model/inbox_message.h"

class InboxMessageCubit;

// One message: title and text on white; opening it marks it read.
class InboxMessagePage : public Page {
    Q_OBJECT
  public:
    explicit InboxMessagePage(InboxMessage message, QWidget* parent = nullptr);

  private:
    void listen();

    InboxMessageCubit* cubit_;
};
