#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <memory>
#include <variant>
#include <vector>

#include "api_service/clients/http_failure.h"
#include "api_service/clients/http_interceptor.h"
#include "api_service/clients/http_request.h"
#include "api_service/clients/http_response.h"

using HttpOutcome = std::variant<HttpResponse, HttpFailure>;

// The one HTTP client of the process (built by ApiClient::init()). Requests go to the
// base URL of the current settings; every request carries "Content-Type:
// application/json" (a multipart form its own type), "Accept: application/json" and
// "Charset: utf-8". No time-out is set: a slow service is waited for. TLS is always
// verified. A status in 200-299 is a success, anything else a failure.
class HttpClient : public QObject {
    Q_OBJECT
  public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Interceptors see every exchange in the order they were added.
    void addInterceptor(std::unique_ptr<HttpInterceptor> interceptor);

    // The base URL of the current settings (ends in "api/").
    static QUrl baseUrl();
    // The address a request path goes to: the base URL followed by a relative path, or a
    // full address as it is. Nothing (an invalid URL) when a full address leaves the base
    // URL's scheme, host or port: no request, and so no bearer token, goes elsewhere.
    static QUrl resolve(const QString& path);

    // Sends the request and waits for its answer. Throws ApiCallAbandoned when an
    // interceptor stops the failure, or when the client goes (the program ends) while the
    // call waits; never throws otherwise.
    QCoro::Task<HttpOutcome> send(HttpRequest request);

    QNetworkAccessManager& network() { return *network_; }

  private:
    QNetworkAccessManager* network_;
    std::vector<std::unique_ptr<HttpInterceptor>> interceptors_;
    bool closing_ = false;
};
