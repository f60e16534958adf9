#pragma once

#include <QByteArray>
#include <QNetworkRequest>

#include "api_service/clients/http_failure.h"
#include "api_service/clients/http_response.h"

// A hook of the shared HTTP client, called for every exchange in registration order.
class HttpInterceptor {
  public:
    virtual ~HttpInterceptor() = default;

    // Before sending; may add headers.
    virtual void onRequest(const QByteArray& method, QNetworkRequest& request) {
        Q_UNUSED(method);
        Q_UNUSED(request);
    }
    // After an answer in 200-299.
    virtual void onResponse(const HttpResponse& response) { Q_UNUSED(response); }
    // After a failure. Answers false to stop it: later interceptors do not see it and
    // the call never completes (its callers are unwound, see ApiCallAbandoned).
    virtual bool onError(const HttpFailure& failure) {
        Q_UNUSED(failure);
        return true;
    }
};
