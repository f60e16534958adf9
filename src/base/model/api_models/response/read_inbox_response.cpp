/*
 * Converts the answer's single text, message, from JSON and back under the same key.
 */
#include "model/api_models/response/read_inbox_response.h"

#include "model/json/json_read.h"

ReadInboxResponse ReadInboxResponse::fromJson(const QJsonObject& json) {
    ReadInboxResponse response;
    response.message = Json::readText(json, QLatin1String("message"));
    return response;
}

JsonObject ReadInboxResponse::toJson() const {
    return {
        {QStringLiteral("message"), message},
    };
}
