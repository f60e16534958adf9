/*
 * Builds the two sign-in requests as JSON posts and passes them to ApiCall::run with a reader for
 * the expected object.
 */
#include "api_service/auth_repository.h"

#include "api_service/api_call.h"
#include "model/json/json_value.h"

QCoro::Task<ApiResult<VerifyResponse>> AuthRepository::sendVerifyCode(QString phone) {
    const JsonObject body{{QStringLiteral("phone"), phone}};
    return ApiCall::run<VerifyResponse>(
        client_, HttpRequest::post(QStringLiteral("auth/sendVerifyCode/"), body.serialize()),
        ApiCall::readObject<VerifyResponse>);
}

QCoro::Task<ApiResult<TokenResponse>> AuthRepository::getToken(QString username, QString password) {
    // The body is serialized before ApiCall::run is entered, so the task does not depend on this
    // local object once the function returns.
    const JsonObject body{{QStringLiteral("username"), username},
                          {QStringLiteral("password"), password}};
    return ApiCall::run<TokenResponse>(
        client_, HttpRequest::post(QStringLiteral("oauth/token/"), body.serialize()),
        ApiCall::readObject<TokenResponse>);
}
