#pragma once

#include <QString>
#include <exception>

#include "api_service/clients/http_failure.h"

// The closed set of ways a service call can fail. Two values are equal when they are
// the same kind with the same text (only notFound and defaultError carry one).
class NetworkExceptions {
  public:
    enum class Kind {
        requestCancelled,
        unauthorisedRequest,
        badRequest,
        notFound,
        requestTimeout,
        sendTimeout,
        conflict,
        internalServerError,
        serviceUnavailable,
        noInternetConnection,
        formatException,
        unableToProcess,
        defaultError,
        unexpectedError,
        unprocessableEntity,
    };

    static NetworkExceptions requestCancelled() {
        return NetworkExceptions(Kind::requestCancelled);
    }
    static NetworkExceptions unauthorisedRequest() {
        return NetworkExceptions(Kind::unauthorisedRequest);
    }
    static NetworkExceptions badRequest() { return NetworkExceptions(Kind::badRequest); }
    static NetworkExceptions notFound(QString reason) {
        return NetworkExceptions(Kind::notFound, std::move(reason));
    }
    static NetworkExceptions requestTimeout() { return NetworkExceptions(Kind::requestTimeout); }
    static NetworkExceptions sendTimeout() { return NetworkExceptions(Kind::sendTimeout); }
    static NetworkExceptions conflict() { return NetworkExceptions(Kind::conflict); }
    static NetworkExceptions internalServerError() {
        return NetworkExceptions(Kind::internalServerError);
    }
    static NetworkExceptions serviceUnavailable() {
        return NetworkExceptions(Kind::serviceUnavailable);
    }
    static NetworkExceptions noInternetConnection() {
        return NetworkExceptions(Kind::noInternetConnection);
    }
    static NetworkExceptions formatException() { return NetworkExceptions(Kind::formatException); }
    static NetworkExceptions unableToProcess() { return NetworkExceptions(Kind::unableToProcess); }
    static NetworkExceptions defaultError(QString error) {
        return NetworkExceptions(Kind::defaultError, std::move(error));
    }
    static NetworkExceptions unexpectedError() { return NetworkExceptions(Kind::unexpectedError); }
    static NetworkExceptions unprocessableEntity() {
        return NetworkExceptions(Kind::unprocessableEntity);
    }

    Kind kind() const { return kind_; }
    // The reason of notFound or the error of defaultError; empty for the other kinds.
    const QString& text() const { return text_; }

    friend bool operator==(const NetworkExceptions&, const NetworkExceptions&) = default;

    // The kind of a failure of the HTTP client (no answer, or an answer outside 200-299).
    static NetworkExceptions getDioException(const HttpFailure& failure) noexcept;
    // The kind of anything else a call raised: a JsonReadError (an answer of the wrong
    // shape) gives unableToProcess, an HttpFailure its own kind, the rest unexpectedError.
    static NetworkExceptions getDioException(std::exception_ptr error) noexcept;

    // The text the user sees for a failure.
    static QString getErrorMessage(const NetworkExceptions& error);
    // False when the service could not be reached (no connection, time-outs, service
    // unavailable, unexpected failures): callers with local data then fall back to it.
    static bool isConnected(const NetworkExceptions& error);

    // The kind's name, for diagnostics ("notFound: Not found").
    QString describe() const;

  private:
    explicit NetworkExceptions(Kind kind, QString text = {})
        : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    QString text_;
};
