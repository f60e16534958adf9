/*
 * Converts the unread count between JSON and an optional integer, using the same key, count, in
 * both directions.
 */
#include "model/api_models/response/inbox_un_read_count_response.h"

#include "model/json/json_read.h"

InboxUnReadCountResponse InboxUnReadCountResponse::fromJson(const QJsonObject& json) {
    InboxUnReadCountResponse response;
    response.count = Json::readInteger(json, QLatin1String("count"));
    return response;
}

JsonObject InboxUnReadCountResponse::toJson() const {
    return {
        {QStringLiteral("count"), count},
    };
}
