/*
 * Reads and writes the local settings as JSON.
 */
#include "model/app_config.h"

#include "model/json/json_read.h"

AppConfig AppConfig::fromJson(const QJsonObject& json) {
    AppConfig config;
    // The one required read: its failure leaves fromJson() before any config is returned, so the
    // default size never replaces a bad value.
    config.fontSize = Json::requireInteger(json, QLatin1String("fontSize"));
    config.databaseId = Json::readInteger(json, QLatin1String("databaseId"));
    return config;
}

JsonObject AppConfig::toJson() const {
    return {
        {QStringLiteral("fontSize"), fontSize},
        {QStringLiteral("databaseId"), databaseId},
    };
}
