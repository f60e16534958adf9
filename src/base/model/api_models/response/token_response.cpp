/*
 * Reads the access and refresh tokens independently of each other and writes both back under the
 * same keys, without checking that either is present.
 */
#include "model/api_models/response/token_response.h"

#include "model/json/json_read.h"

TokenResponse TokenResponse::fromJson(const QJsonObject& json) {
    TokenResponse response;
    response.access = Json::readText(json, QLatin1String("access"));
    response.refresh = Json::readText(json, QLatin1String("refresh"));
    return response;
}

JsonObject TokenResponse::toJson() const {
    return {
        {QStringLiteral("access"), access},
        {QStringLiteral("refresh"), refresh},
    };
}
