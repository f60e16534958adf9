#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/api_models/response/inbox_un_read_count_response.h"
#include "model/api_models/response/read_inbox_response.h"
#include "model/inbox_message.h"

// The service's messages to the user.
class InboxMessageRepository {
  public:
    explicit InboxMessageRepository(HttpClient& client) : client_(client) {}

    // GET inbox.
    QCoro::Task<ApiResult<QList<InboxMessage>>> getInboxMessages();
    // POST inbox/{id}/read: marks the message read.
    QCoro::Task<ApiResult<ReadInboxResponse>> readInbox(InboxMessage message);
    // GET inbox/unread/count.
    QCoro::Task<ApiResult<InboxUnReadCountResponse>> getUnReadCount();

  private:
    HttpClient& client_;
};
