#pragma once

#include <QLoggingCategory>

#include "api_service/clients/http_interceptor.h"

// Diagnostic lines of the service client ("kolora.http").
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

// Writes each request (method, address), answer (method, status, address) and failure
// (status, address, then the failure's body or its kind). Never headers, request
// bodies or the bodies of successful answers: those carry tokens and personal data.
class HttpLogger : public HttpInterceptor {
  public:
    void onRequest(const QByteArray& method, QNetworkRequest& request) override;
    void onResponse(const HttpResponse& response) override;
    bool onError(const HttpFailure& failure) override;
};
