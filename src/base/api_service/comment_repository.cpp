/*
 * Builds one HTTP request for each comment operation and hands it to ApiCall::run together with
 * the reader that fits the expected answer. Listing and sending put the word's id in the path,
 * while deleting and reporting use the comment's own id. The methods return ApiCall's task
 * directly and keep no state beyond the client reference, so the client must outlive the
 * repository.
 */
#include "api_service/comment_repository.h"

#include "api_service/api_call.h"
#include "model/json/json_value.h"

QCoro::Task<ApiResult<QList<Comment>>> CommentRepository::getDictionaryComments(
    Dictionary dictionary) {
    const QString path =
        QStringLiteral("dictionaries/%1/comment").arg(ApiCall::idOrNull(dictionary.id));
    return ApiCall::run<QList<Comment>>(client_, HttpRequest::get(path),
                                        ApiCall::readList<Comment>);
}

QCoro::Task<ApiResult<Comment>> CommentRepository::sendComment(QString text,
                                                               Dictionary dictionary) {
    const QString path =
        QStringLiteral("dictionaries/%1/comment").arg(ApiCall::idOrNull(dictionary.id));
    const JsonObject body{{QStringLiteral("comment"), text}};
    return ApiCall::run<Comment>(client_, HttpRequest::post(path, body.serialize()),
                                 ApiCall::readObject<Comment>);
}

QCoro::Task<ApiResult<QString>> CommentRepository::deleteComment(Comment comment) {
    const QString path =
        QStringLiteral("dictionaries/comment/%1").arg(ApiCall::idOrNull(comment.id));
    return ApiCall::run<QString>(client_, HttpRequest::del(path), ApiCall::readMessage);
}

QCoro::Task<ApiResult<QString>> CommentRepository::reportComment(Comment comment) {
    // No body goes with the report: the id in the path is all that names the comment.
    const QString path =
        QStringLiteral("dictionaries/comment/%1/report").arg(ApiCall::idOrNull(comment.id));
    return ApiCall::run<QString>(client_, HttpRequest::post(path), ApiCall::readMessage);
}
