/*
 * Lists the user's messages, marks one as read and asks for the unread count, each as a single
 * request through ApiCall. Nothing is cached here, so after readInbox a caller holding an earlier
 * list or count has to update it or fetch it again.
 */
#include "api_service/inbox_message_repository.h"

#include "api_service/api_call.h"

QCoro::Task<ApiResult<QList<InboxMessage>>> InboxMessageRepository::getInboxMessages() {
    return ApiCall::run<QList<InboxMessage>>(client_, HttpRequest::get(QStringLiteral("inbox")),
                                             ApiCall::readList<InboxMessage>);
}

QCoro::Task<ApiResult<ReadInboxResponse>> InboxMessageRepository::readInbox(InboxMessage message) {
    // The message travels only as its id in the path; the post has no body.
    const QString path = QStringLiteral("inbox/%1/read").arg(ApiCall::idOrNull(message.id));
    return ApiCall::run<ReadInboxResponse>(client_, HttpRequest::post(path),
                                           ApiCall::readObject<ReadInboxResponse>);
}

QCoro::Task<ApiResult<InboxUnReadCountResponse>> InboxMessageRepository::getUnReadCount() {
    return ApiCall::run<InboxUnReadCountResponse>(
        client_, HttpRequest::get(QStringLiteral("inbox/unread/count")),
        ApiCall::readObject<InboxUnReadCountResponse>);
}
