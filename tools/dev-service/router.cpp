/*
 * Matches each HTTP call against the registered routes in order and runs the first fitting handler
 * while holding the state mutex. Calls outside /dev are logged first and offered to the fault
 * table, whose fault can end the call before any route is tried or change a successful answer
 * afterwards. The log has a mutex of its own, because logging happens before the state mutex is
 * taken. Routes are read without a lock, so they must all be added before the server starts.
 */
#include "router.h"

#include <QJsonArray>
#include <chrono>
#include <thread>

void answer(httplib::Response& response, int status, const QJsonDocument& body) {
    response.status = status;
    response.set_content(body.toJson(QJsonDocument::Compact).toStdString(),
                         "application/json; charset=utf-8");
}

void answer(httplib::Response& response, int status, const QJsonObject& body) {
    answer(response, status, QJsonDocument(body));
}

void refuse(httplib::Response& response, int status, const QString& detail) {
    answer(response, status, QJsonObject{{"detail", detail}});
}

// Keeps references only: the state, the faults and the options must outlive the router.
Router::Router(ServiceState& state, FaultTable& faults, const ServiceOptions& options)
    : state_(state), faults_(faults), options_(options) {}

void Router::route(const std::string& method, const std::string& pattern, Handler handler,
                   bool needsToken) {
    routes_.push_back(Route{method, std::regex(pattern), std::move(handler), needsToken});
}

void Router::install(httplib::Server& server) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    // A catch-all for each of these verbs leaves the matching to dispatch. The lambda holds
    // `this`, so the router must outlive the server's use of it.
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Patch(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    // An exception from a handler ends here; unwinding has already released the state mutex, so
    // later calls are not blocked.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            refuse(response, 500, QStringLiteral("internal error of the development service"));
        });
}

void Router::dispatch(const httplib::Request& request, httplib::Response& response) {
    // A starts-with test: /dev and /dev/x are control calls, /device is not. They skip the log and
    // the faults, so reading the log does not change it.
    const bool control = request.path.rfind("/dev/", 0) == 0 || request.path == "/dev";
    std::optional<Fault> fault;
    if (!control) {
        record(request);
        fault = faults_.take(request.method, request.path);
    }
    if (fault) {
        if (fault->delayMs > 0) {
            // Sleeps before the state mutex is taken, so other calls go on meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        }
        if (fault->drop) {
            // Promises 4096 bytes and then fails when asked for them, so the client sees the
            // connection break in the middle of an answer.
            response.set_content_provider(4096, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        // A status replaces the whole answer and the handler never runs. Status 0 lets the call go
        // on to its route.
        if (fault->status != 0) {
            response.status = fault->status;
            response.set_content(
                fault->body.value_or(R"({"detail":"fault injected by the development service"})"),
                "application/json; charset=utf-8");
            return;
        }
    }

    bool pathKnown = false;
    for (const Route& route : routes_) {
        std::smatch match;
        if (!std::regex_match(request.path, match, route.pattern)) {
            continue;
        }
        pathKnown = true;
        if (route.method != request.method) {
            continue;
        }
        // The match holds iterators into request.path, not copies, so it is usable only while the
        // request lives.
        Call call{request, match, 0, {}};
        const std::string host = request.get_header_value("Host");
        call.origin = QStringLiteral("https://") +
                      (host.empty() ? QStringLiteral("%1:%2").arg(options_.host).arg(options_.port)
                                    : QString::fromStdString(host));
        // Held from the token check to the end of the handler, so the caller's account cannot
        // vanish in between. Handlers must not lock it again: std::mutex is not recursive.
        std::lock_guard lock(state_.mutex);
        if (route.needsToken && !authenticate(request, call, response)) {
            return;
        }
        route.handler(call, response);
        if (fault) {
            reshape(response, *fault);
        }
        return;
    }
    if (pathKnown) {
        refuse(response, 405,
               QStringLiteral("Method \"%1\" not allowed.")
                   .arg(QString::fromStdString(request.method)));
    } else {
        refuse(response, 404, QStringLiteral("Not found."));
    }
}

bool Router::authenticate(const httplib::Request& request, Call& call,
                          httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) != 0) {
        refuse(response, 401, QStringLiteral("Authentication credentials were not provided."));
        return false;
    }
    const QString token = QString::fromStdString(header.substr(prefix.size()));
    auto it = state_.sessions.find(token);
    // An expiry equal to now already counts as expired, and a session whose user is gone is
    // refused as well.
    if (it == state_.sessions.end() || it->second.expiresAt <= QDateTime::currentDateTimeUtc() ||
        !state_.users.count(it->second.userId)) {
        refuse(response, 401, QStringLiteral("Given token not valid for any token type"));
        return false;
    }
    call.userId = it->second.userId;
    return true;
}

// Changes the body of a 2xx answer only and keeps its status; what the handler did to the state
// stands. A fault's own body wins over wrongShape.
void Router::reshape(httplib::Response& response, const Fault& fault) {
    if (response.status < 200 || response.status > 299) {
        return;
    }
    std::string body;
    if (fault.body) {
        body = *fault.body;
    } else if (fault.wrongShape) {
        // The other container: an array where an object is due, and the reverse.
        const bool wasArray = !response.body.empty() && response.body[0] == '[';
        // A body of [1,2] becomes an object; an object or an empty body becomes an array.
        body = wasArray ? R"({"detail":"an object where an array is due"})"
                        : R"([{"detail":"an array where an object is due"}])";
    } else {
        return;
    }
    response.set_content(body, "application/json; charset=utf-8");
}

void Router::record(const httplib::Request& request) {
    QJsonObject headers;
    for (const auto& [name, value] : request.headers) {
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT") {
            continue;  // added by the server itself
        }
        headers.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QJsonObject query;
    for (const auto& [name, value] : request.params) {
        query.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QJsonArray parts;
    for (const auto& [name, part] : request.files) {
        QJsonObject entry{{"name", QString::fromStdString(part.name)},
                          {"filename", QString::fromStdString(part.filename)},
                          {"content_type", QString::fromStdString(part.content_type)},
                          {"size", static_cast<qint64>(part.content.size())}};
        // Without a file name the part is a plain form field, so its text is shown; a file's
        // content is left out.
        if (part.filename.empty()) {
            entry.insert("value", QString::fromStdString(part.content));
        }
        parts.append(entry);
    }
    QJsonObject snapshot{{"method", QString::fromStdString(request.method)},
                         {"path", QString::fromStdString(request.path)},
                         {"query", query},
                         {"headers", headers},
                         {"parts", parts},
                         {"body", QString::fromStdString(request.body)}};
    // The snapshot is built before locking, to hold the lock only briefly. Paths that no route
    // knows are counted too.
    std::lock_guard lock(logMutex_);
    lastRequest_ = snapshot;
    ++counts_[request.path];
}

QJsonObject Router::lastRequest() const {
    std::lock_guard lock(logMutex_);
    return lastRequest_;
}

QJsonObject Router::requestCounts() const {
    std::lock_guard lock(logMutex_);
    QJsonObject counts;
    int total = 0;
    for (const auto& [path, count] : counts_) {
        counts.insert(QString::fromStdString(path), count);
        total += count;
    }
    return QJsonObject{{"total", total}, {"paths", counts}};
}

void Router::clearRequestLog() {
    std::lock_guard lock(logMutex_);
    lastRequest_ = QJsonObject();
    counts_.clear();
}
