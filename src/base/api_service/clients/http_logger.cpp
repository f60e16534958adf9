/*
 * Writes exchanges to the kolora.http category at debug level. It only observes: onError returns
 * true on both paths, so a failure goes on to the next interceptor and the caller.
 */
#include "api_service/clients/http_logger.h"

#include "api_service/api_config/network_exceptions.h"

Q_LOGGING_CATEGORY(lcHttp, "kolora.http")

namespace {

QString address(const QUrl& url) {
    // Addresses of this service carry no credentials; drop any all the same.
    return url.toString(QUrl::RemoveUserInfo);
}

}  // namespace

// Only the method and address are written, because the request may already carry the Authorization
// header set by an earlier interceptor.
void HttpLogger::onRequest(const QByteArray& method, QNetworkRequest& request) {
    qCDebug(lcHttp).noquote() << "-->" << method << address(request.url());
}

void HttpLogger::onResponse(const HttpResponse& response) {
    qCDebug(lcHttp).noquote() << "<--" << response.method << response.statusCode
                              << response.statusText << address(response.url);
}

bool HttpLogger::onError(const HttpFailure& failure) {
    if (failure.response) {
        qCDebug(lcHttp).noquote() << "<-- failed" << failure.response->statusCode
                                  << failure.response->statusText << address(failure.url);
        // A body, when there is one, replaces the kind line below. A 500 with an empty body falls
        // through and is described by its kind and error text instead.
        if (!failure.response->body.isEmpty()) {
            qCDebug(lcHttp).noquote() << QString::fromUtf8(failure.response->body);
            return true;
        }
    } else {
        qCDebug(lcHttp).noquote() << "<-- failed" << failure.method << address(failure.url);
    }
    qCDebug(lcHttp).noquote() << NetworkExceptions::getDioException(failure).describe() << "-"
                              << failure.errorText;
    return true;
}
