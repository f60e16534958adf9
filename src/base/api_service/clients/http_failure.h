#pragma once

#include <QNetworkReply>
#include <QString>
#include <optional>

#include "api_service/clients/http_response.h"

// A failed exchange: no answer at all, an answer outside 200-299, or a request the
// client refused to send.
struct HttpFailure {
    enum class Type {
        connectTimeout,
        sendTimeout,
        receiveTimeout,
        cancel,
        noResponse,      // refused, reset, host not found, TLS rejected, ...
        badResponse,     // `response` holds the answer
        refusedAddress,  // a full address off the service's scheme, host and port
    };

    Type type = Type::noResponse;
    QByteArray method;
    QUrl url;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorText;
    std::optional<HttpResponse> response;
};
