#pragma once

#include "model/inbox_message.h"
#include "shell/page.h"

class InboxMessageCubit;

// One message: title and text on white; opening it marks it read.
class QScrollArea;

class InboxMessagePage : public Page {
    Q_OBJECT
  public:
    explicit InboxMessagePage(InboxMessage message, QWidget* parent = nullptr);

    QScrollArea* body() const { return scroll_; }

  protected:
    // The arrows, Page Up and Page Down, Home and End scroll the message.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void listen();

    InboxMessageCubit* cubit_;
    QScrollArea* scroll_ = nullptr;
};
