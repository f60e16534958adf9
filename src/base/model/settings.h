#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/json/json_value.h"

// The service's general settings, shown by the about-us page.
struct Settings {
    std::optional<qint64> id;
    std::optional<QString> createdAt;  // created_at
    std::optional<QString> updatedAt;  // updated_at
    std::optional<QString> aboutUs;    // about_us
    std::optional<QString> photo;      // picture address
    std::optional<qint64> databaseId;  // local number

    static Settings fromJson(const QJsonObject& json);
    JsonObject toJson() const;
};
