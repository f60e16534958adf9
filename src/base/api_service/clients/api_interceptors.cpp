/*
 * Adds the bearer token to outgoing requests and decides whether a failure goes on to the caller.
 * The sign-in flag and the handler are process-wide statics, shared by all instances.
 */
#include "api_service/clients/api_interceptors.h"

#include "api_service/clients/http_logger.h"
#include "core/service_locator.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"

namespace {

bool& inLoginPageFlag() {
    static bool flag = false;
    return flag;
}

std::function<void()>& unauthorizedHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

bool ApiInterceptors::inLoginPage() {
    return inLoginPageFlag();
}

void ApiInterceptors::setInLoginPage(bool value) {
    inLoginPageFlag() = value;
}

void ApiInterceptors::setUnauthorizedHandler(std::function<void()> handler) {
    unauthorizedHandler() = std::move(handler);
}

void ApiInterceptors::onRequest(const QByteArray& method, QNetworkRequest& request) {
    Q_UNUSED(method);
    ServiceLocator& locator = ServiceLocator::instance();
    // Requests can be sent before the user cubit is registered; they then go out without a token.
    if (!locator.isRegistered<LoggedInUserCubit>()) {
        return;
    }
    const std::optional<User>& user = locator.get<LoggedInUserCubit>().state().user;
    if (user && user->token) {
        request.setRawHeader("Authorization", "Bearer " + user->token->toUtf8());
    }
}

bool ApiInterceptors::onError(const HttpFailure& failure) {
    qCDebug(lcHttp).noquote() << "mylog inLoginPage:" << (inLoginPage() ? "true" : "false");
    // Failures without an answer have no status to test, so they pass through, as does a 403.
    const bool unauthorized = failure.response && failure.response->statusCode == 401;
    if (!unauthorized || inLoginPage()) {
        return true;
    }
    // Copied first: the handler may replace itself while it runs.
    const std::function<void()> handler = unauthorizedHandler();
    if (handler) {
        handler();
    }
    // HttpClient::send() answers this false by throwing ApiCallAbandoned.
    return false;
}
