/*
 * Converts a nested user record and a code text from JSON and back; the key verifyCode is in camel
 * case and must match in both methods.
 */
#include "model/api_models/response/verify_response.h"

#include "model/json/json_read.h"

VerifyResponse VerifyResponse::fromJson(const QJsonObject& json) {
    VerifyResponse response;
    response.user = Json::readRecord<User>(json, QLatin1String("user"));
    response.verifyCode = Json::readText(json, QLatin1String("verifyCode"));
    return response;
}

JsonObject VerifyResponse::toJson() const {
    return {
        {QStringLiteral("user"), recordOrNull(user)},
        {QStringLiteral("verifyCode"), verifyCode},
    };
}
