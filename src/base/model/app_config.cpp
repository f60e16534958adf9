#include "model/app_config.h"

#include "model/json/json_read.h"

AppConfig AppConfig::fromJson(const QJsonObject& json) {
    AppConfig config;
    config.fontSize = Json::requireInteger(json, QLatin1String("fontSize"));
    config.databaseId = Json::readInteger(json, QLatin1String("databaseId"));
    config.lookupShortcut = Json::readText(json, QLatin1String("lookupShortcut"));
    config.watchShortcut = Json::readText(json, QLatin1String("watchShortcut"));
    config.keepInTray = Json::readBool(json, QLatin1String("keepInTray"));
    return config;
}

JsonObject AppConfig::toJson() const {
    return {
        {QStringLiteral("fontSize"), fontSize},
        {QStringLiteral("databaseId"), databaseId},
        {QStringLiteral("lookupShortcut"), lookupShortcut},
        {QStringLiteral("watchShortcut"), watchShortcut},
        {QStringLiteral("keepInTray"), keepInTray},
    };
}
