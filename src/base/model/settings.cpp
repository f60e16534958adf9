/*
 * Maps a Settings value to and from a JSON object field by field, with the same keys in both
 * directions, so an object written by toJson can be read back by fromJson.
 */
#include "model/settings.h"

#include "model/json/json_read.h"

Settings Settings::fromJson(const QJsonObject& json) {
    using namespace Json;
    Settings settings;
    settings.id = readInteger(json, QLatin1String("id"));
    settings.createdAt = readText(json, QLatin1String("created_at"));
    settings.updatedAt = readText(json, QLatin1String("updated_at"));
    settings.aboutUs = readText(json, QLatin1String("about_us"));
    settings.photo = readText(json, QLatin1String("photo"));
    // Unlike created_at, this key is in camel case; its spelling has to match the one in toJson.
    settings.databaseId = readInteger(json, QLatin1String("databaseId"));
    return settings;
}

JsonObject Settings::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("created_at"), createdAt},
        {QStringLiteral("updated_at"), updatedAt},
        {QStringLiteral("about_us"), aboutUs},
        {QStringLiteral("photo"), photo},
        {QStringLiteral("databaseId"), databaseId},
    };
}
