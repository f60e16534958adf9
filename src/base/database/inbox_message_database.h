#pragma once

#include "database/abstract/base_database.h"
#include "model/inbox_message.h"

// Inbox messages are never kept on the device; the store exists for the
// registry and has no box of its own.
class InboxMessageDatabase : public BaseDatabase<InboxMessage> {
  public:
    InboxMessageDatabase() : BaseDatabase(QStringLiteral("inbox_message")) {}
};
