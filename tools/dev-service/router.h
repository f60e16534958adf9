#pragma once

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "faults.h"
#include "service_options.h"
#include "service_state.h"

// One call as a handler sees it.
struct Call {
    const httplib::Request& request;
    std::smatch match;  // the path pattern's captures
    qint64 userId = 0;  // the caller (calls that need a token)
    QString origin;     // "https://host:port", for full addresses in answers
};

using Handler = std::function<void(Call&, httplib::Response&)>;

// Answers a JSON value with a status.
void answer(httplib::Response& response, int status, const QJsonDocument& body);
void answer(httplib::Response& response, int status, const QJsonObject& body);
void refuse(httplib::Response& response, int status, const QString& detail);

// Routes calls to handlers: /api/ calls (bearer token checked unless a route is open),
// /media/ files, and the /dev/ control surface. Every /api/ and /media/ call first
// meets the injected faults; the last /api/ call is kept for /dev/last-request.
class Router {
  public:
    Router(ServiceState& state, FaultTable& faults, const ServiceOptions& options);

    // `pattern` is matched against the whole path.
    void route(const std::string& method, const std::string& pattern, Handler handler,
               bool needsToken);

    void install(httplib::Server& server);

    // What /dev/ reports about the calls received.
    QJsonObject lastRequest() const;
    QJsonObject requestCounts() const;
    void clearRequestLog();

  private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
        bool needsToken;
    };

    void dispatch(const httplib::Request& request, httplib::Response& response);
    void record(const httplib::Request& request);
    bool authenticate(const httplib::Request& request, Call& call, httplib::Response& response);
    static void reshape(httplib::Response& response, const Fault& fault);

    ServiceState& state_;
    FaultTable& faults_;
    const ServiceOptions& options_;
    std::vector<Route> routes_;

    mutable std::mutex logMutex_;
    QJsonObject lastRequest_;
    std::map<std::string, int> counts_;
};
