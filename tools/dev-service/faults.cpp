/*
 * Parses and checks the faults that clients arm, and hands them out to matching calls.
 * Fault::fromJson turns a JSON object into a Fault or an error text, and FaultTable keeps the
 * armed ones in the order they were added. Each take uses up one count of the first match and
 * removes it at zero. The table's methods lock one mutex, so calls on different threads can share
 * it.
 */
#include "faults.h"

#include <QJsonValue>

// On refusal returns nullopt and writes the reason to error, which must not be null.
std::optional<Fault> Fault::fromJson(const QJsonObject& json, QString* error) {
    Fault fault;
    fault.path = json.value("path").toString().toStdString();
    // Upper-cased because take compares methods exactly: "get" is stored as "GET". A missing
    // method stays empty and matches any.
    fault.method = json.value("method").toString().toUpper().toStdString();
    // toInt falls back to 1 for a missing value, a string or a fraction, so "count": "3" arms one
    // call, while a count of 0 is refused below.
    fault.remaining = json.value("count").toInt(1);
    fault.status = json.value("status").toInt(0);
    fault.delayMs = json.value("delay_ms").toInt(0);
    fault.wrongShape = json.value("wrong_shape").toBool(false);
    fault.drop = json.value("drop").toBool(false);
    // An empty string still counts as a body to send; null or a missing key leaves the field
    // unset.
    if (json.value("body").isString()) {
        fault.body = json.value("body").toString().toStdString();
    }
    if (fault.path.empty() || fault.path[0] != '/') {
        *error = QStringLiteral("\"path\" must be an absolute path such as /api/categories");
        return std::nullopt;
    }
    if (fault.remaining < 1) {
        *error = QStringLiteral("\"count\" must be at least 1");
        return std::nullopt;
    }
    if (fault.status != 0 && (fault.status < 100 || fault.status > 599)) {
        *error = QStringLiteral("\"status\" must be an HTTP status");
        return std::nullopt;
    }
    return fault;
}

QJsonObject Fault::toJson() const {
    // count is what remains, not what was first asked for.
    QJsonObject json{{"path", QString::fromStdString(path)},
                     {"count", remaining},
                     {"status", status},
                     {"delay_ms", delayMs},
                     {"wrong_shape", wrongShape},
                     {"drop", drop}};
    if (!method.empty()) {
        json.insert("method", QString::fromStdString(method));
    }
    if (body) {
        json.insert("body", QString::fromStdString(*body));
    }
    return json;
}

void FaultTable::add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultTable::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<Fault> FaultTable::list() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

std::optional<Fault> FaultTable::take(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        // For "/api/words*" the first 10 characters are compared, so "/api/words/3" matches and
        // "/api/word" does not.
        const bool prefix = !it->path.empty() && it->path.back() == '*';
        const bool pathMatches =
            prefix ? path.compare(0, it->path.size() - 1, it->path, 0, it->path.size() - 1) == 0
                   : path == it->path;
        if (!pathMatches || (!it->method.empty() && it->method != method)) {
            continue;
        }
        // Copied before the decrement, since erase would destroy the entry; the copy's remaining
        // still includes this call.
        Fault fault = *it;
        if (--it->remaining == 0) {
            faults_.erase(it);
        }
        return fault;
    }
    return std::nullopt;
}
