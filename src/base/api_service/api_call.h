#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

#include "api_service/api_config/api_result.h"
#include "api_service/clients/http_client.h"
#include "core/off_thread.h"
#include "model/json/json_read_error.h"

// What every repository method does: send, read the answer, and turn whatever went
// wrong into ApiResult failure.
namespace ApiCall {

// The answer as a JSON object or array; anything else is an answer of the wrong shape.
QJsonObject parseObject(const QByteArray& body);
QJsonArray parseArray(const QByteArray& body);

template <class Record>
Record readObject(const QByteArray& body) {
    return Record::fromJson(parseObject(body));
}

// An array whose every element is an object of the record, in answer order.
template <class Record>
QList<Record> readList(const QByteArray& body) {
    // Records with a reader for large answers try it first.
    if constexpr (requires { Record::readPlainList(QByteArrayView(body)); }) {
        if (std::optional<QList<Record>> plain = Record::readPlainList(QByteArrayView(body))) {
            return std::move(*plain);
        }
    }
    const QJsonArray array = parseArray(body);
    QList<Record> records;
    records.reserve(array.size());
    // Records that read many at once (sharing what they nest) say so with a ListReader.
    [[maybe_unused]] auto reader = [] {
        if constexpr (requires { typename Record::ListReader; }) {
            return typename Record::ListReader();
        } else {
            return 0;
        }
    }();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const auto path = [i] { return QStringLiteral("[%1]").arg(i); };
        if (!array.at(i).isObject()) {
            throw JsonReadError(path(), QStringLiteral("expected an object"));
        }
        try {
            if constexpr (requires { typename Record::ListReader; }) {
                records.append(reader.read(array.at(i).toObject()));
            } else {
                records.append(Record::fromJson(array.at(i).toObject()));
            }
        } catch (const JsonReadError& error) {
            throw error.nestedIn(path());
        }
    }
    return records;
}

// An object whose "message" is text.
QString readMessage(const QByteArray& body);

// A record's id in a path: decimal, or "null" when it has none.
QString idOrNull(std::optional<qint64> id);

// Sends the request and reads a 2xx answer with `read`. Never throws, except for the
// ApiCallAbandoned of a call that must never complete.
template <class T, class Reader>
QCoro::Task<ApiResult<T>> run(HttpClient& client, HttpRequest request, Reader read) {
    auto sending = client.send(std::move(request));
    HttpOutcome outcome = co_await std::move(sending);
    if (const HttpFailure* failure = std::get_if<HttpFailure>(&outcome)) {
        co_return ApiResult<T>::failure(NetworkExceptions::getDioException(*failure));
    }
    try {
        co_return ApiResult<T>::success(read(std::get<HttpResponse>(outcome).body));
    } catch (...) {
        co_return ApiResult<T>::failure(
            NetworkExceptions::getDioException(std::current_exception()));
    }
}

// As run(), but `read` runs on a worker thread: for answers large enough that
// reading them would hold up the event loop (a category's words can be tens of
// megabytes). `read` must only build records from the bytes it is given. The
// worker is one of OffThread's, so that the program waits for it at exit.
template <class T, class Reader>
QCoro::Task<ApiResult<T>> runReadingOffThread(HttpClient& client, HttpRequest request,
                                              Reader read) {
    auto sending = client.send(std::move(request));
    HttpOutcome outcome = co_await std::move(sending);
    if (const HttpFailure* failure = std::get_if<HttpFailure>(&outcome)) {
        co_return ApiResult<T>::failure(NetworkExceptions::getDioException(*failure));
    }
    // The worker holds the only copy of the answer and lets it go when done, so that
    // its memory is freed there, not on the awaiting thread.
    std::function<T()> work = [body = std::move(std::get<HttpResponse>(outcome).body), read] {
        return read(body);
    };
    std::exception_ptr error;
    try {
        auto reading = OffThread::run<T>(std::move(work));
        co_return ApiResult<T>::success(co_await std::move(reading));
    } catch (...) {
        error = std::current_exception();
    }
    co_return ApiResult<T>::failure(NetworkExceptions::getDioException(error));
}

}  // namespace ApiCall
