/*
 * Sorts whatever went wrong in a service call into one of a fixed set of kinds, and answers
 * questions about a kind. Transport failures are sorted by their type, answers with an error
 * status by fromStatus(), and thrown exceptions by what they turn out to be. Callers then use
 * getErrorMessage() for the text to show, isConnected() for whether the service counts as reached,
 * and describe() for a plain name.
 */
#include "api_service/api_config/network_exceptions.h"

#include "model/json/json_read_error.h"
#include "utils/r.h"

namespace {

// 401 and 403 end up as the same kind, so later code cannot tell them apart. A status not listed
// keeps its number in the text: 418 gives "Received invalid status code: 418".
NetworkExceptions fromStatus(std::optional<int> status) {
    if (!status) {
        return NetworkExceptions::defaultError(
            QStringLiteral("Received invalid status code: null"));
    }
    switch (*status) {
        case 400:
            return NetworkExceptions::badRequest();
        case 401:
        case 403:
            return NetworkExceptions::unauthorisedRequest();
        case 404:
            return NetworkExceptions::notFound(QStringLiteral("Not found"));
        case 408:
            return NetworkExceptions::requestTimeout();
        case 409:
            return NetworkExceptions::conflict();
        case 422:
            return NetworkExceptions::unprocessableEntity();
        case 500:
            return NetworkExceptions::internalServerError();
        case 503:
            return NetworkExceptions::serviceUnavailable();
        default:
            return NetworkExceptions::defaultError(
                QStringLiteral("Received invalid status code: %1").arg(*status));
    }
}

}  // namespace

// Being noexcept, an exception that escaped would end the program, so all the work is inside the
// try, including the building of texts.
NetworkExceptions NetworkExceptions::getDioException(const HttpFailure& failure) noexcept {
    try {
        switch (failure.type) {
            case HttpFailure::Type::connectTimeout:
                return requestTimeout();
            // Sending and receiving share one kind; only a connect timeout becomes requestTimeout,
            // as status 408 does.
            case HttpFailure::Type::sendTimeout:
            case HttpFailure::Type::receiveTimeout:
                return sendTimeout();
            case HttpFailure::Type::cancel:
                return requestCancelled();
            case HttpFailure::Type::noResponse:
                return noInternetConnection();
            case HttpFailure::Type::badResponse:
                // A bad response may come without the response itself; fromStatus() then gets no
                // status and answers with its "null" text.
                return fromStatus(failure.response
                                      ? std::optional<int>(failure.response->statusCode)
                                      : std::nullopt);
            case HttpFailure::Type::refusedAddress:
                return unexpectedError();
        }
        return unexpectedError();
    } catch (...) {
        return unexpectedError();
    }
}

NetworkExceptions NetworkExceptions::getDioException(std::exception_ptr error) noexcept {
    try {
        if (error) {
            // An exception_ptr cannot be inspected directly, so it is thrown again and the catch
            // clauses below pick the kind. Unreadable JSON, for instance, arrives as JsonReadError
            // and becomes unableToProcess.
            std::rethrow_exception(error);
        }
        return unexpectedError();
    } catch (const HttpFailure& failure) {
        return getDioException(failure);
    } catch (const JsonReadError&) {
        return unableToProcess();
    } catch (...) {
        return unexpectedError();
    }
}

QString NetworkExceptions::getErrorMessage(const NetworkExceptions& error) {
    const R::FailureStrings& failure = R::strings().failure;
    switch (error.kind()) {
        case Kind::requestCancelled:
            return QStringLiteral("Request Cancelled");
        case Kind::unauthorisedRequest:
            return failure.notAuthenticated;
        case Kind::badRequest:
            return QStringLiteral("Bad request");
        case Kind::notFound:
        case Kind::defaultError:
            // These two carry their own text, so the user sees what was stored when the error was
            // made, such as "Not found" for 404.
            return error.text();
        case Kind::requestTimeout:
        case Kind::sendTimeout:
        case Kind::noInternetConnection:
            return failure.checkInternetConnection;
        case Kind::conflict:
            return QStringLiteral("Error due to a conflict");
        case Kind::internalServerError:
            return failure.serverSideProblem;
        case Kind::serviceUnavailable:
            return failure.serverUnavailable;
        case Kind::formatException:
        case Kind::unexpectedError:
            return failure.problemOccurred;
        case Kind::unableToProcess:
            return QStringLiteral("خطا در پردازش اطلاعات");
        case Kind::unprocessableEntity:
            return QStringLiteral("Unprocessable Entity");
    }
    return failure.problemOccurred;
}

// Not purely a network test: 503 counts as not connected although the service answered, and so
// does an unexpected error. Status 500 and a cancelled request count as connected.
bool NetworkExceptions::isConnected(const NetworkExceptions& error) {
    switch (error.kind()) {
        case Kind::noInternetConnection:
        case Kind::requestTimeout:
        case Kind::sendTimeout:
        case Kind::serviceUnavailable:
        case Kind::unexpectedError:
            return false;
        default:
            return true;
    }
}

QString NetworkExceptions::describe() const {
    // Indexed by the number of the kind, so the order must match the declaration of Kind; a new
    // kind needs its name at the same position, or the lookup gives a wrong name or reads past the
    // end.
    static const char* const names[] = {
        "requestCancelled",
        "unauthorisedRequest",
        "badRequest",
        "notFound",
        "requestTimeout",
        "sendTimeout",
        "conflict",
        "internalServerError",
        "serviceUnavailable",
        "noInternetConnection",
        "formatException",
        "unableToProcess",
        "defaultError",
        "unexpectedError",
        "unprocessableEntity",
    };
    QString name = QString::fromLatin1(names[static_cast<int>(kind_)]);
    // With text, the result looks like "notFound: Not found"; without it, just the name.
    return text_.isEmpty() ? name : name + QStringLiteral(": ") + text_;
}
