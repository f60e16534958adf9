#pragma once

#include <QCoroTask>
#include <QList>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "model/comment.h"
#include "model/dictionary.h"

// Comments on words.
class CommentRepository {
  public:
    explicit CommentRepository(HttpClient& client) : client_(client) {}

    // GET dictionaries/{id}/comment: the comments of a word.
    QCoro::Task<ApiResult<QList<Comment>>> getDictionaryComments(Dictionary dictionary);
    // POST dictionaries/{id}/comment {"comment": text}: answers the new comment.
    QCoro::Task<ApiResult<Comment>> sendComment(QString text, Dictionary dictionary);
    // DELETE dictionaries/comment/{id}: answers the service's message.
    QCoro::Task<ApiResult<QString>> deleteComment(Comment comment);
    // POST dictionaries/comment/{id}/report: answers the service's message.
    QCoro::Task<ApiResult<QString>> reportComment(Comment comment);

  private:
    HttpClient& client_;
};
