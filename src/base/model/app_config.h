#pragma once

#include <QJsonObject>
#include <optional>

#include "model/json/json_value.h"

// Local configuration; never sent to the service.
struct AppConfig {
    static constexpr qint64 kDefaultFontSize = 17;

    qint64 fontSize = kDefaultFontSize;  // font size of word texts; required in JSON
    std::optional<qint64> databaseId;    // local number

    // Fails (JsonReadError) when `fontSize` is missing, null or not a number.
    static AppConfig fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
